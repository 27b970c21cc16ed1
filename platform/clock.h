#pragma once
// One clock for every sleep, wait, time-out and poll of the program. Tests switch it to
// virtual time, where a sleep advances the clock at once instead of waiting.
#include <cstdint>
#include <ctime>

// Milliseconds on a monotonic scale (virtual milliseconds while the virtual clock is on).
uint64_t clock_now_ms();

// Sleeps ms milliseconds; 0 gives up the rest of the time slice.
void clock_sleep_ms(uint32_t ms);

// Seconds since the epoch for dates and expiry times; the virtual clock adds the time it
// has advanced, so a test can step over an expiry moment without waiting for it.
time_t clock_wall_seconds();

// Turns the virtual clock on or off; turning it on starts it at the current real time.
void clock_set_virtual(bool on);
bool clock_is_virtual();

// Moves the virtual clock forward (no effect on the real clock).
void clock_advance_ms(uint64_t ms);
