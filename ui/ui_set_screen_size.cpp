/*
 * Requests a screen size, then refreshes ui_state whatever the outcome.
 */
#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/ui_sync_size.h"

bool ui_set_screen_size(uint16_t cols, uint16_t rows)
{
    const bool changed = screen_request_size(cols, rows);
    ui_sync_size();
    return changed;
}
