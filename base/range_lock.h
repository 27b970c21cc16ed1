#pragma once
// An exclusive byte-range lock on an open base file, released when it goes out of scope.
// Locks are open-file-description locks, so they conflict between the threads of this
// program as well as with other processes.
#include "base/base_retry.h"
#include "platform/file.h"

#include <cstdint>

class RangeLock {
public:
    RangeLock() = default;
    ~RangeLock();
    RangeLock(const RangeLock&) = delete;
    RangeLock& operator=(const RangeLock&) = delete;

    // Locks length bytes at offset, retrying a conflict by rule. Returns 0, EACCES when the
    // range stayed locked by someone else, or another errno value.
    int acquire(File& file, int64_t offset, int64_t length, RetryRule rule);

    // Locks length bytes at the current end of the file, rounded down to a multiple of
    // align, for an append there. The end is read again once the lock is held: when
    // another writer appended in between, the lock moves to the new end (this does not
    // count as a retry). offset() is then the position to write at.
    int acquire_end(File& file, int64_t length, RetryRule rule, int64_t align = 1);

    // Unlocks the range (nothing when none is held).
    void release();

    bool held() const { return file_ != nullptr; }
    int64_t offset() const { return offset_; }
    int64_t length() const { return length_; }

private:
    File* file_ = nullptr;
    int64_t offset_ = 0;
    int64_t length_ = 0;
};
