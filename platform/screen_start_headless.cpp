/*
 * Replaces any running backend with a headless one on a blank screen, then routes console text and
 * the bell to it.
 */
#include "platform/bell_ring.h"
#include "platform/console_write.h"
#include "platform/headless_backend.h"
#include "platform/screen_state.h"
#include "platform/teletype.h"

#include <algorithm>

void screen_start_headless(uint16_t cols, uint16_t rows)
{
    // Comes before the lock: the mutex is recursive, so holding it here would keep it held while
    // the old backend is destroyed.
    screen_stop();
    ScreenLock lock;
    ScreenState& st = screen_state();
    // At least one cell each way, or clamping the cursor to cols - 1 would give -1.
    st.resize(std::max<uint16_t>(cols, 1), std::max<uint16_t>(rows, 1));
    st.cursor_col = st.cursor_row = 0;
    st.cursor_visible = true;
    st.cursor_insert = false;
    st.cursor_shape_set = false;
    st.backend = std::make_unique<HeadlessBackend>();
    console_set_sink(teletype_write);
    bell_set_sink(screen_bell);
}
