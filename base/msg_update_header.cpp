#include "base/msg_access.h"

#include "base/current_header.h"
#include "base/kdata_open_for_write.h"
#include "base/range_lock.h"
#include "core/globals.h"
#include "ui/message_box.h"

#include <cstdio>

int msg_update_header(const std::function<void(MsgHeader&)>& change)
{
    if (current_msg == 0 || current_msg > msg_count)
        return -1;

    File f;
    if (!kdata_open_for_write(f))
        return -1;

    // Only an existing record is rewritten: a record beyond the end counts as a failed
    // seek, so that a rewrite never leaves a hole or takes the place of an append.
    const int64_t at = static_cast<int64_t>(current_msg - 1) * msg_header_size;
    if (!base_retry({9, 0}, [&] { return f.size() >= at + msg_header_size && f.seek(at, SEEK_SET) == at; })) {
        error_box(" Seek error! ");
        status_wait_any();
        return -1;
    }

    RangeLock lock;
    if (lock.acquire(f, at, msg_header_size, lock_retry_rule) != 0) {
        error_box(" Got tired of waiting... ");
        status_wait_any();
        return -1;
    }
    // The record as it stands now, under the lock: what other sessions, the tosser or the
    // mailer changed since it was read is kept; only the fields of this change are new.
    unsigned char bytes[msg_header_size];
    if (f.seek(at, SEEK_SET) != at || f.read(bytes, sizeof bytes) != sizeof bytes) {
        error_box(" Seek error! ");
        status_wait_any();
        return -1;
    }
    MsgHeader h;
    msg_header_decode(bytes, h);
    change(h);
    msg_header_encode(h, bytes);
    if (f.seek(at, SEEK_SET) != at || f.write(bytes, sizeof bytes) != sizeof bytes) {
        error_box(" Write error! ");
        status_wait_any();
        return -1;
    }
    current_header = h;
    return 0;
}
