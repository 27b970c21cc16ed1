/*
 * Fetches one header record by its position in the area's header file. Opening, positioning and
 * reading each have their own retry rule, and the step that gives up decides the code returned.
 */
#include "base/tmsg_access.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"

#include <cerrno>
#include <cstdio>

int tmsg_read_header(uint16_t area, uint16_t msg, MsgHeader& header)
{
    header = MsgHeader{};
    if (msg == 0)
        msg = 1;

    File f;
    const int err = base_open(f, kdata_file_name(area), FileAccess::read, 0, {10, 1000});
    if (err == EACCES)
        return 1;
    if (err != 0)
        return 2;
    // Records count from 1: with records of 190 bytes, message 3 starts at byte 380.
    const int64_t at = static_cast<int64_t>(msg - 1) * msg_header_size;
    if (!base_retry({10, 100}, [&] { return f.seek(at, SEEK_SET) == at; }))
        return 4;
    unsigned char bytes[msg_header_size];
    int64_t got = -1;
    if (!base_retry({10, 500}, [&] {
            // Each try seeks again, so that it starts at the record whatever position a failed
            // read left.
            if (f.seek(at, SEEK_SET) != at)
                return false;
            got = f.read(bytes, sizeof bytes);
            return got >= 0;
        }))
        return 11;
    if (got < static_cast<int64_t>(sizeof bytes))
        return 12;
    msg_header_decode(bytes, header);
    return 0;
}
