/*
 * Marks one message deleted by rewriting two bytes of its header record, once that record has
 * matched the criteria. The record is locked before it is read, so that another program taking the
 * same lock cannot change it between test and write. The result is 0 when the mark is set now or
 * was set already, -1 when the record does not match, and a positive code for each kind of
 * failure.
 */
#include "maint/kill_junk.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"
#include "base/range_lock.h"

#include <cerrno>
#include <cstdio>

namespace {

// Where attr2 lies in a 190-byte header record (little-endian).
constexpr int64_t attr2_offset = 180;

}  // namespace

int kill_mark_deleted(uint16_t area, uint16_t msg, const KillCriteria& criteria)
{
    File f;
    const int err = base_open(f, kdata_file_name(area), FileAccess::read_write, 0, {9, 1000});
    if (err == EACCES)
        return 1;
    if (err != 0)
        return 2;
    // Numbers start at 1: with 190-byte records, message 3 begins at 380 and the file must hold at
    // least 570 bytes.
    const int64_t at = (static_cast<int64_t>(msg) - 1) * msg_header_size;
    if (msg == 0 || f.size() < at + msg_header_size)
        return 4;

    RangeLock lock;
    if (lock.acquire(f, at, msg_header_size, lock_retry_rule) != 0)
        return 5;
    unsigned char bytes[msg_header_size];
    if (f.seek(at, SEEK_SET) != at || f.read(bytes, sizeof bytes) != sizeof bytes)
        return 11;
    MsgHeader header;
    msg_header_decode(bytes, header);
    if (!kill_matches(criteria, header))
        return -1;
    if (header.attr2 & attr2_deleted)
        return 0;
    const uint16_t attr2 = header.attr2 | attr2_deleted;
    const unsigned char word[2] = {static_cast<unsigned char>(attr2 & 0xFF), static_cast<unsigned char>(attr2 >> 8)};
    if (f.seek(at + attr2_offset, SEEK_SET) != at + attr2_offset || f.write(word, sizeof word) != sizeof word)
        return 11;
    return 0;
}
