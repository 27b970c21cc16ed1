#pragma once
// Shared state of the clock functions.
#include <atomic>
#include <cstdint>

struct ClockState {
    std::atomic<bool> is_virtual{false};
    std::atomic<uint64_t> virtual_ms{0};     // virtual monotonic time
    std::atomic<uint64_t> advanced_ms{0};    // total virtual advance, added to wall time
};

ClockState& clock_state();
uint64_t clock_real_ms();
