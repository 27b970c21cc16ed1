/*
 * Sleeps for real, or in virtual mode advances the clock by that amount and returns without
 * waiting.
 */
#include "platform/clock.h"
#include "platform/clock_state.h"

#include <chrono>
#include <thread>

void clock_sleep_ms(uint32_t ms)
{
    ClockState& st = clock_state();
    if (st.is_virtual) {
        clock_advance_ms(ms);
        // Gives other threads a turn, since no real wait happens here.
        std::this_thread::yield();
        return;
    }
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
