#pragma once
// A RAM semaphore as the program uses it: set, clear, and wait until it is clear.
#include <condition_variable>
#include <cstdint>
#include <mutex>

class RamSemaphore {
public:
    void set();
    void clear();
    bool is_set() const;
    // Waits until the semaphore is clear; timeout_ms < 0 waits without limit, 0 only tests.
    // Returns true when it is clear, false on time-out. On the virtual clock a time-out
    // advances the clock instead of waiting for it.
    bool wait(int64_t timeout_ms);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};
