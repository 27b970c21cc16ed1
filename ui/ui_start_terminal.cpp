/*
 * Starts the terminal screen; ui_state takes its size only on success.
 */
#include "platform/stdio_is_terminal.h"
#include "platform/terminal.h"
#include "ui/ui_state.h"
#include "ui/ui_sync_size.h"

bool ui_start_terminal()
{
    if (!stdio_is_terminal() || !screen_start_terminal())
        return false;
    ui_sync_size();
    return true;
}
