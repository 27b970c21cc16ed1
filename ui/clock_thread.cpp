#include "ui/services.h"

#include "platform/clock.h"
#include "platform/local_time.h"
#include "platform/ram_semaphore.h"
#include "platform/screen.h"
#include "platform/thread_start.h"
#include "ui/screen_sem.h"
#include "ui/ui_state.h"

#include <cstdio>

namespace {

// What clock_stop shares with the clock thread.
struct ClockControl {
    std::atomic<bool> stop{false};
    RamSemaphore timer;  // kept set, so that a wait on it is a one-second pause
};

ClockControl& clock_control()
{
    // Never destroyed: the clock thread may still wait on it while the process ends.
    static ClockControl& control = *new ClockControl();
    return control;
}

}  // namespace

std::atomic<time_t> program_start_time{0};

void clock_thread()
{
    program_start_time = clock_wall_seconds();
    ClockControl& control = clock_control();
    control.stop = false;
    control.timer.set();
    screen_sem.clear();
    thread_set_priority(ThreadPriority::idle);
    while (!control.stop) {
        screen_sem.wait(-1);
        const std::tm now = local_time(clock_wall_seconds());
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
        // The screen may have been handed to a child program while the time was formatted.
        if (screen_sem.is_set() || control.stop)
            continue;
        // The terminal's mouse pointer never hides cells, so there is no pointer to remove.
        {
            ScreenLock lock;
            const int col = ui_state.cols - 9, row = ui_state.rows - 1;
            for (int i = 0; i < 8; ++i)
                screen_put(col + i, row, Cell{static_cast<uint8_t>(text[i]), 0x70});
        }
        control.timer.wait(1000);
    }
}

void clock_stop()
{
    ClockControl& control = clock_control();
    control.stop = true;
    control.timer.clear();
}
