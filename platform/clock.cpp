/*
 * Answers time queries from the system clocks or, while the shared flag is set, from counters.
 * Virtual sleeps and explicit advances both go through clock_advance_ms, which moves the monotonic
 * count and the wall-clock surplus together. Advances made before the flag is set are dropped.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// The clock's state: real time, or a virtual time the tests move by hand.
struct ClockState {
    std::atomic<bool> is_virtual{false};
    std::atomic<uint64_t> virtual_ms{0};     // virtual monotonic time
    std::atomic<uint64_t> advanced_ms{0};    // total virtual advance, added to wall time
};

ClockState& clock_state()
{
    static ClockState state;
    return state;
}

uint64_t clock_real_ms()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

bool clock_is_virtual()
{
    return clock_state().is_virtual;
}

uint64_t clock_now_ms()
{
    ClockState& st = clock_state();
    return st.is_virtual ? st.virtual_ms.load() : clock_real_ms();
}

void clock_set_virtual(bool on)
{
    ClockState& st = clock_state();
    // Turning it on again while already on keeps the time advanced so far.
    if (on && !st.is_virtual) {
        // The counters are set before the flag, so a thread that sees the flag finds the new start
        // time.
        st.virtual_ms = clock_real_ms();
        st.advanced_ms = 0;
    }
    st.is_virtual = on;
}

void clock_advance_ms(uint64_t ms)
{
    ClockState& st = clock_state();
    if (!st.is_virtual)
        return;
    st.virtual_ms += ms;
    st.advanced_ms += ms;
}

void clock_sleep_ms(uint32_t ms)
{
    ClockState& st = clock_state();
    if (st.is_virtual) {
        clock_advance_ms(ms);
        std::this_thread::yield();
        return;
    }
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

time_t clock_wall_seconds()
{
    ClockState& st = clock_state();
    time_t now = time(nullptr);
    // Only whole seconds count: 1500 ms advanced adds 1.
    if (st.is_virtual)
        now += static_cast<time_t>(st.advanced_ms / 1000);
    return now;
}
