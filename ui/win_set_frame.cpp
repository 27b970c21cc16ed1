/*
 * Stores the frame style for the next win_draw_frame; nothing is redrawn.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_set_frame(int style)
{
    if (ui_state.top)
        ui_state.top->frame = static_cast<uint16_t>(style);
}
