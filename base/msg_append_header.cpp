#include "base/msg_access.h"

#include "base/base_append_header.h"
#include "base/base_open.h"
#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "core/globals.h"
#include "ui/message_box.h"

#include <cerrno>

int msg_append_header()
{
    File f;
    bool waited = false;
    const int err = base_open(f, kdata_file_name(current_area), FileAccess::read_write, file_create,
                              {9, 1000}, [&] {
                                  status_box(" Awaiting access... ");
                                  waited = true;
                              });
    if (err == EACCES) {
        error_box(" Got tired of waiting... ");
        status_wait_any();
        return -1;
    }
    if (err != 0) {
        error_box(" Cannot open message file... ");
        return -1;
    }
    if (waited)
        status_close();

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
