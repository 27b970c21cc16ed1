#include "platform/input_park.h"
#include "platform/screen_state.h"

bool input_key_ready()
{
    input_park_point();
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.keys.empty() && st.backend)
        st.backend->pump_input(0);
    return !st.keys.empty();
}
