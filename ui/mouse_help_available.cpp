/*
 * The in_help test keeps help from being offered again while it is running.
 */
#include "ui/mouse.h"
#include "ui/ui_state.h"

bool mouse_help_available()
{
    return ui_state.help_callback && ui_state.help_key != 0 && !ui_state.in_help;
}
