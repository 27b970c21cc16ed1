/*
 * Opens the header file for writing and lets base_append_header store current_header and report
 * the record's number. Only on success do current_msg and msg_count move to that number.
 */
#include "base/msg_access.h"

#include "base/base_append_header.h"
#include "base/kdata_open_for_write.h"
#include "base/current_header.h"
#include "core/globals.h"
#include "ui/message_box.h"

#include <cerrno>

int msg_append_header()
{
    File f;
    if (!kdata_open_for_write(f))
        return -1;

    // Declared after f, so it is destroyed first, while the file object still exists.
    RangeLock lock;
    uint16_t number = 0;
    const int rc = base_append_header(f, current_header, lock, lock_retry_rule, number);
    if (rc == EACCES) {
        error_box(" Got tired of waiting... ");
        status_wait_any();
        return -1;
    }
    if (rc != 0) {
        error_box(" Write error! ");
        status_wait_any();
        return -1;
    }
    current_msg = number;
    msg_count = number;
    return 0;
}
