/*
 * Stops at 0, so a surplus hide does not cancel a later show.
 */
#include "ui/mouse.h"
#include "ui/ui_state.h"

void pointer_hide()
{
    if (ui_state.pointer_count > 0)
        --ui_state.pointer_count;
}
