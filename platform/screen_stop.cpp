#include "platform/bell_ring.h"
#include "platform/console_write.h"
#include "platform/screen_state.h"

void screen_stop()
{
    std::unique_ptr<ScreenBackend> ending;
    console_set_sink(nullptr);
    bell_set_sink(nullptr);
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        ending = std::move(st.backend);
        st.keys.clear();
        st.clicks.clear();
    }
    // Destroyed outside the lock: the terminal's presenter and capture threads take the
    // screen mutex while they finish.
    ending.reset();
}
