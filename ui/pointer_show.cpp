/*
 * Stops at 32767; shows beyond that are not counted.
 */
#include "ui/mouse.h"
#include "ui/ui_state.h"

void pointer_show()
{
    if (ui_state.pointer_count < 32767)
        ++ui_state.pointer_count;
}
