#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen_state.h"

#include <atomic>

namespace {

std::atomic<void (*)()> wait_hook{nullptr};

bool input_pending()
{
    ScreenLock lock;
    const ScreenState& st = screen_state();
    return !st.keys.empty() || !st.clicks.empty();
}

}  // namespace

void input_set_wait_hook(void (*hook)())
{
    wait_hook = hook;
}

void input_wait(uint32_t ms)
{
    if (input_pending())
        return;
    // The hook waits for input itself; its own waits do not run it again.
    static thread_local bool in_hook = false;
    if (void (*hook)() = wait_hook.load(); hook && !in_hook) {
        in_hook = true;
        hook();
        in_hook = false;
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
    if (backend)
        backend->pump_input(ms);
    else
        clock_sleep_ms(ms);
}
