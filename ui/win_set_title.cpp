/*
 * Stores the title pointer without redrawing; null becomes an empty title.
 */
#include "ui/ui_state.h"
#include "ui/window.h"

void win_set_title(const char* title)
{
    if (ui_state.top)
        ui_state.top->title = title ? title : "";
}
