/*
 * Holds the one UiState record and starts, resizes and stops the screen. ui_sync_size runs after
 * each successful start and each size request.
 */
#include "ui/ui_state.h"

#include "platform/screen.h"
#include "platform/stdio_is_terminal.h"
#include "platform/terminal.h"
#include "ui/ui_sync_size.h"

// Never destroyed: threads still running while the process ends may use it.
UiState& ui_state = *new UiState();

std::string ui_hook_default::macro_expander(const std::string& text)
{
    return text;
}

bool ui_start_terminal()
{
    // The stream test comes first, so redirected input or output never starts the terminal screen.
    if (!stdio_is_terminal() || !screen_start_terminal())
        return false;
    ui_sync_size();
    return true;
}

void ui_start_headless(uint16_t cols, uint16_t rows)
{
    screen_start_headless(cols, rows);
    ui_sync_size();
}

void ui_stop()
{
    screen_stop();
    // Marks the mouse closed, so that a mouse_begin after a new start opens it again.
    ui_state.mouse_handle = -1;
    ui_state.pointer_count = 0;
}

bool ui_set_screen_size(uint16_t cols, uint16_t rows)
{
    const bool changed = screen_request_size(cols, rows);
    ui_sync_size();
    return changed;
}
