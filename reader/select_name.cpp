/*
 * Lets the user pick current_user_name from the configured aliases; ESC leaves it unchanged.
 */
#include "reader/selection.h"

#include "core/config.h"
#include "core/globals.h"

void select_name()
{
    const int chosen = choose_line(6, 0, 40, " Select default name ", "names      ", 65, 13, config.aliases);
    if (chosen >= 0)
        current_user_name = config.aliases[chosen];
}
