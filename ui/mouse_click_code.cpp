/*
 * Turns a press into a key code by testing the button first, then the corners, the help spot, the
 * edges and last the character under the pointer. The corners must come before the edges they lie
 * on, or a click at the top left would give Up instead of ESC.
 */
#include "platform/screen.h"
#include "ui/key_codes.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

int mouse_click_code(const Window& w, const MouseEvent& ev)
{
    if (ev.button == 2)
        return key_esc;
    if (ev.button == 3)
        return key_pgdn;
    if (ev.button != 1)
        return 0;
    mouse_flash(ev.col, ev.row);
    const int c = ev.col, r = ev.row;
    const int left = w.x, top = w.y, right = w.x + w.width - 1, bottom = w.y + w.height - 1;
    if (c < left || c > right || r < top || r > bottom)
        return 0;
    if (c == left && r == top)
        return key_esc;
    if (c == right && r == top)
        return key_pgup;
    if (c == left && r == bottom)
        return key_pgdn;
    if (c == right && r == bottom)
        return key_enter;
    if (r == bottom && c == w.x + w.width / 2) {
        if (!ui_state.help_callback || ui_state.help_key == 0)
            return key_f1;
        if (!ui_state.in_help)
            mouse_run_help();
        // After help has run, the press counts as nothing and the caller's wait continues.
        return 0;
    }
    if (r == top)
        return key_up;
    if (r == bottom)
        return key_down;
    if (c == left)
        return key_left;
    if (c == right)
        return key_right;
    const uint8_t ch = screen_get(c, r).ch;
    if (ch == ' ' || ch == 0)
        return 0;
    // A digit stands for a function key: 3 gives key_f1 + 2.
    if (ch >= '1' && ch <= '9')
        return key_f1 + (ch - '1');
    if (ch == '0')
        return key_f10;
    return ch;
}
