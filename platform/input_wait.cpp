#include "platform/clock.h"
#include "platform/input_park.h"
#include "platform/screen_state.h"

void input_wait(uint32_t ms)
{
    input_park_point();
    ScreenBackend* backend;
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        if (!st.keys.empty() || !st.clicks.empty())
            return;
        backend = st.backend.get();
    }
    // The backend blocks without the screen mutex so that other threads can draw meanwhile.
    if (backend)
        backend->pump_input(ms);
    else
        clock_sleep_ms(ms);
}
