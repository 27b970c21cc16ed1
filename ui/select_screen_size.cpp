/*
 * Lets the user pick one of twelve screen sizes and asks the terminal for it through
 * ui_set_screen_size. That call refreshes ui_state, so the size really obtained can then be
 * compared with the one asked for.
 */
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <cstring>

int select_screen_size()
{
    help_set_topic(2, 2, "setvmode ");
    static const char* const items[] = {" 1.  80 x 25 ",  " 2.  80 x 30 ",  " 3.  80 x 35 ",  " 4.  80 x 43 ",
                                        " 5.  80 x 50 ",  " 6.  80 x 60 ",  " 7.  132 x 25 ", " 8.  132 x 30 ",
                                        " 9.  132 x 35 ", " A.  132 x 43 ", " B.  132 x 50 ", " C.  132 x 60 ",
                                        nullptr};
    static const char letters[] = "123456789ABC";
    static const uint16_t sizes[][2] = {{80, 25},  {80, 30},  {80, 35},  {80, 43},  {80, 50},  {80, 60},
                                        {132, 25}, {132, 30}, {132, 35}, {132, 43}, {132, 50}, {132, 60}};
    const int letter = menu_select(1, letters, items, " Select screen size ");
    // The test for a positive letter matters: strchr given 0 finds the terminator, which would
    // index one past the end of sizes.
    const char* found = letter > 0 ? std::strchr(letters, letter) : nullptr;
    if (!found)
        return 0;
    // The letters and sizes run in parallel: 'A' is at index 9, which gives 132 x 43.
    const uint16_t* size = sizes[found - letters];
    if (size[0] == ui_state.cols && size[1] == ui_state.rows)
        return 0;
    const bool changed = ui_set_screen_size(size[0], size[1]);
    if (size[0] != ui_state.cols || size[1] != ui_state.rows) {
        // A terminal may ignore the request (tmux does): the screen keeps the size the
        // terminal has, and the user learns why nothing changed.
        char text[64];
        std::snprintf(text, sizeof text, " The terminal keeps %u x %u ", ui_state.cols, ui_state.rows);
        error_box(text);
        status_wait_any();
        status_close();
    }
    // A size that changed to something other than the one requested still returns 1, since the
    // caller must redraw.
    return changed ? 1 : 0;
}
