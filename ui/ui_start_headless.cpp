/*
 * Starts the headless screen, then copies its size into ui_state.
 */
#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/ui_sync_size.h"

void ui_start_headless(uint16_t cols, uint16_t rows)
{
    screen_start_headless(cols, rows);
    ui_sync_size();
}
