/*
 * Appends one header record to KDATA while a range lock covers the end of the file. The locked
 * offset fixes both the write position and the message number, so writers that respect the lock
 * cannot take the same number. Once the lock is held, every way out releases it.
 */
#include "base/base_append_header.h"

#include "platform/clock.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

int base_append_header(File& kdata, MsgHeader& header, RangeLock& lock, RetryRule rule,
                       uint16_t& number)
{
    if (!lock.held()) {
        if (int err = lock.acquire_end(kdata, msg_header_size, rule, msg_header_size))
            return err;
    }
    // With 190-byte records, offset 0 gives message 1 and offset 380 gives message 3; a file
    // already holding 65535 records is refused.
    const int64_t at = lock.offset();
    const int64_t record = at / msg_header_size + 1;
    if (record > UINT16_MAX) {
        lock.release();
        return EFBIG;
    }

    time_t now = clock_wall_seconds();
    struct tm local {};
    localtime_r(&now, &local);
    header.times_read = 0;
    header.reply_to = 0;
    header.reply_next = 0;
    // The year is stored as its distance from 1989, so 1995 becomes 6.
    header.written_year = static_cast<uint8_t>(local.tm_year + 1900 - 1989);
    header.written_month = static_cast<uint8_t>(local.tm_mon + 1);
    header.written_day = static_cast<uint8_t>(local.tm_mday);
    header.reserved = 0;

    unsigned char bytes[msg_header_size];
    msg_header_encode(header, bytes);
    int err = 0;
    if (kdata.seek(at, SEEK_SET) < 0 || kdata.write(bytes, sizeof bytes) != sizeof bytes) {
        err = EIO;
        // A record written in part (a full disk) is cut off while the end is still ours,
        // so the file keeps whole records only.
        const int64_t size = kdata.size();
        if (size > at && size < at + msg_header_size)
            kdata.truncate(at);
    }
    lock.release();
    // On failure the caller's number keeps its old value.
    if (err == 0)
        number = static_cast<uint16_t>(record);
    return err;
}
