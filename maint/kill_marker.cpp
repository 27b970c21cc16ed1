/*
 * Marks a message Deleted by rewriting two bytes of its header record in place. The steps run in a
 * fixed order: open once, lock, read, test, write; the test must follow the lock, or the record
 * could change before the write.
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

int KillMarker::mark(uint16_t msg, const KillCriteria& criteria)
{
    if (open_error_ < 0) {
        const int err = base_open(file_, kdata_file_name(area_), FileAccess::read_write, 0, {9, 1000});
        // The first result is kept, so after a failed open every later mark returns the same code
        // without another try.
        open_error_ = err == 0 ? 0 : err == EACCES ? 1 : 2;
    }
    if (open_error_ != 0)
        return open_error_;
    if (msg == 0)
        return 4;
    // Message numbers start at 1: message 3 lies at 2 * 190 = 380, and its attr2 at 560.
    const int64_t at = (static_cast<int64_t>(msg) - 1) * msg_header_size;
    RangeLock lock;
    if (lock.acquire(file_, at, msg_header_size, lock_retry_rule) != 0)
        return 5;
    unsigned char bytes[msg_header_size];
    // A record that is not there (the file was cut meanwhile) is no record to mark.
    const int64_t got = file_.read_at(bytes, sizeof bytes, at);
    if (got < 0)
        return 11;
    if (got != sizeof bytes)
        return 4;
    const HeaderView header(bytes);
    if (!kill_matches(criteria, header))
        return -1;
    if (header.attr2() & attr2_deleted)
        return 0;
    const uint16_t attr2 = header.attr2() | attr2_deleted;
    const unsigned char word[2] = {static_cast<unsigned char>(attr2 & 0xFF), static_cast<unsigned char>(attr2 >> 8)};
    if (file_.write_at(word, sizeof word, at + attr2_offset) != sizeof word)
        return 11;
    return 0;
}
