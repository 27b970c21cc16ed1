#include "support/wait_until.h"

#include <chrono>
#include <thread>

bool wait_until(const std::function<bool()>& condition, int timeout_ms)
{
    // Real time, also while a test runs the program's clock virtually.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
