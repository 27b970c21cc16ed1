/*
 * Holds at most one locked range of a file and gives it back on release, on destruction or before
 * the next acquire. A range is recorded only after its lock succeeded, so file_ doubles as the
 * sign that something is held.
 */
#include "base/range_lock.h"

#include "platform/clock.h"

#include <cerrno>

RangeLock::~RangeLock()
{
    release();
}

int RangeLock::acquire(File& file, int64_t offset, int64_t length, RetryRule rule)
{
    release();
    int err = 0;
    base_retry(rule, [&] {
        err = file.lock(offset, length);
        // Just a conflict is tried again; success and other errors end the retries, and err keeps
        // the last outcome.
        return err != EACCES;
    });
    if (err == 0) {
        // Only the address is kept, so the File must outlive the lock or its release.
        file_ = &file;
        offset_ = offset;
        length_ = length;
    }
    return err;
}

int RangeLock::acquire_end(File& file, int64_t length, RetryRule rule, int64_t align)
{
    release();
    int err = 0;
    int64_t at = 0;
    base_retry(rule, [&] {
        for (;;) {
            int64_t end = file.size();
            if (end < 0) {
                err = file.is_open() && errno ? errno : EBADF;
                return true;
            }
            // With an end of 1030 and an align of 256 the lock starts at 1024.
            at = end - end % align;
            err = file.lock(at, length);
            if (err != 0)
                return err != EACCES;
            // An unchanged size proves that the locked position is still the end.
            if (file.size() == end)
                return true;
            // Another writer appended between the size and the lock: try the new end.
            file.unlock(at, length);
            clock_sleep_ms(0);
        }
    });
    if (err == 0) {
        file_ = &file;
        offset_ = at;
        length_ = length;
    }
    return err;
}

void RangeLock::release()
{
    if (file_) {
        file_->unlock(offset_, length_);
        file_ = nullptr;
    }
}
