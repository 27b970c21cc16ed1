#pragma once
// What clock_stop shares with the clock thread.
#include "platform/ram_semaphore.h"

#include <atomic>

struct ClockControl {
    std::atomic<bool> stop{false};
    RamSemaphore timer;  // kept set, so that a wait on it is a one-second pause
};

ClockControl& clock_control();
