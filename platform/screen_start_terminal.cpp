/*
 * Starts a terminal backend, installs it in the shared state with a blank screen, and routes
 * console text and the bell to it. The backend is started before it is installed, so the shared
 * state does not hold one that failed to start.
 */
#include "platform/bell_ring.h"
#include "platform/console_write.h"
#include "platform/screen_state.h"
#include "platform/teletype.h"
#include "platform/terminal.h"
#include "platform/terminal_backend.h"

#include <algorithm>

bool screen_start_terminal(const TerminalOptions& options)
{
    screen_stop();
    auto backend = std::make_unique<TerminalBackend>(options);
    // On failure the previous backend is already gone and the sinks stay unset.
    if (!backend->start())
        return false;
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        // The screen may be larger than the terminal: one of 70 by 20 gets 80 by 25 cells.
        st.resize(std::max<uint16_t>(backend->term_cols(), 80), std::max<uint16_t>(backend->term_rows(), 25));
        st.cursor_col = st.cursor_row = 0;
        st.cursor_visible = true;
        st.cursor_insert = false;
        st.cursor_shape_set = false;
        st.keys.clear();
        st.clicks.clear();
        st.backend = std::move(backend);
        // Nothing of the new screen has been shown yet, so every cell must be sent.
        st.backend->invalidate();
        st.touched();
    }
    console_set_sink(teletype_write);
    bell_set_sink(screen_bell);
    return true;
}
