/*
 * Translates a mouse event into a key code, by button first and then by row and column; 0 means
 * the spot yields no key. The position tests overlap and the first match wins, so their order
 * matters.
 */
#include "reader/command_loop.h"

#include "platform/input.h"
#include "ui/key_codes.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"

int reader_click_key(const MouseEvent& event, bool& repeats)
{
    repeats = false;
    if (event.button == 2)
        return key_esc;
    if (event.button == 3)
        return '\\';
    const int rows = ui_state.rows, cols = ui_state.cols;
    const int r = event.row, c = event.col;
    const bool last = r == rows - 1;

    // The scroll positions: first and last text row, the arrows of the status line.
    int key = 0;
    if (r == 5 || (last && c == 63))
        key = key_up;
    else if (r == rows - 2 || (last && c == 64))
        key = key_down;
    else if (last && (c == cols - 1 || c == 65))
        key = key_pgdn;
    else if (last && (c == 0 || c == 62))
        key = key_pgup;
    else if (last && c == 61)
        key = key_left;
    else if (last && c == 66)
        key = key_right;
    if (key) {
        // Only these scroll and paging spots report that they repeat.
        repeats = true;
        return key;
    }

    if (last && c == 68)
        return '\\';
    if (r == 4 && c == 0)
        return key_esc;
    if (r == 0 || (last && c >= 10 && c <= 15))
        return '/';
    // Column 0 of this row has already been taken as Esc.
    if (r == 4)
        return key_ctrl_n;
    // With 80 columns this covers columns 63 to 79.
    if (r == 3 && c > cols - 18)
        return key_alt_a;
    if ((r == 2 && c >= 30) || (last && c >= 36 && c <= 45))
        return key_alt_l;
    if (r <= 3)
        return key_f7;
    if (last && c >= 2 && c <= 8) {
        if (mouse_help_available())
            mouse_run_help();
        // The help has run by now, so no key is left to pass on.
        return 0;
    }
    if (last && c >= 50 && c <= 59)
        return key_alt_a;
    return 0;
}
