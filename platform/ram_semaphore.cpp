/*
 * Keeps one flag under a mutex, with a condition variable that wakes waiters when the flag is
 * cleared. Setting it wakes nobody, because waiters look only for the clear state.
 */
#include "platform/ram_semaphore.h"

#include "platform/clock.h"

#include <chrono>

void RamSemaphore::set()
{
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
}

void RamSemaphore::clear()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        set_ = false;
    }
    // Notified after the lock is released, so a woken thread can take the mutex at once; all
    // waiters are woken since one clear satisfies them all.
    changed_.notify_all();
}

bool RamSemaphore::is_set() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return set_;
}

bool RamSemaphore::wait(int64_t timeout_ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (timeout_ms < 0) {
        changed_.wait(lock, [this] { return !set_; });
        return true;
    }
    // An already clear semaphore returns true without waiting, and a time-out of 0 returns false
    // while it is set.
    if (!set_ || timeout_ms == 0)
        return !set_;
    if (clock_is_virtual()) {
        // Give another thread a moment of real time to clear it, then let the virtual
        // time-out pass at once.
        bool cleared = changed_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !set_; });
        if (!cleared)
            clock_advance_ms(static_cast<uint64_t>(timeout_ms));
        return cleared;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return !set_; });
}
