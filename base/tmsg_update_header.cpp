#include "base/tmsg_access.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"
#include "base/range_lock.h"

#include <cerrno>
#include <cstdio>

int tmsg_update_header(uint16_t area, uint16_t msg, const std::function<void(MsgHeader&)>& change,
                       MsgHeader* result)
{
    File f;
    const int err = base_open(f, kdata_file_name(area), FileAccess::read_write, file_create, {9, 1000});
    if (err == EACCES)
        return 1;
    if (err != 0)
        return 2;
    // Only an existing record is rewritten: message 0 or a record beyond the end counts as
    // a failed seek.
    const int64_t at = (static_cast<int64_t>(msg) - 1) * msg_header_size;
    if (!base_retry({9, 0}, [&] {
            return msg != 0 && f.size() >= at + msg_header_size && f.seek(at, SEEK_SET) == at;
        }))
        return 4;

    RangeLock lock;
    if (lock.acquire(f, at, msg_header_size, lock_retry_rule) != 0)
        return 5;
    // The record as it stands now, under the lock, so that changes made by others since it
    // was read are kept.
    unsigned char bytes[msg_header_size];
    if (f.seek(at, SEEK_SET) != at)
        return 4;
    if (f.read(bytes, sizeof bytes) != sizeof bytes)
        return 11;
    MsgHeader h;
    msg_header_decode(bytes, h);
    change(h);
    msg_header_encode(h, bytes);
    if (f.seek(at, SEEK_SET) != at || f.write(bytes, sizeof bytes) != sizeof bytes)
        return 11;
    if (result)
        *result = h;
    return 0;
}
