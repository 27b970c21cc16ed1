#include "platform/clock.h"
#include "platform/input_owner.h"
#include "platform/screen_state.h"

void input_wait(uint32_t ms)
{
    // Another thread's box waits for the next key: this one only waits a moment.
    if (input_owned_by_other()) {
        clock_sleep_ms(ms < 50 ? ms : 50);
        return;
    }
    ScreenBackend* backend;
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        if (!st.keys.empty() || !st.clicks.empty())
            return;
        backend = st.backend.get();
    }
    // The backend blocks without the screen mutex so that other threads can draw meanwhile.
    ++input_waiters();
    if (backend)
        backend->pump_input(ms);
    else
        clock_sleep_ms(ms);
    --input_waiters();
}
