/*
 * Turns text already in the top window into a list with a movable bar, and builds a pop-up menu on
 * that. list_select paints the bar, waits for a key or click, removes the bar and then either
 * moves the line or returns. The click handler shares the line variable with this loop and answers
 * with key codes, so mouse and keyboard take the same path. menu_select writes the items, runs the
 * list and maps its result to a letter.
 */
#include "ui/lists.h"

#include "ui/key_codes.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>

namespace {

// Folds ASCII letters only; key codes and other bytes pass unchanged.
int upper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

int list_select(int flags_and_initial, const char* letters)
{
    Window* w = ui_state.top;
    if (!w)
        return 0;
    const int flags = flags_and_initial & (list_click_above | list_click_outside | list_no_wrap | list_keys_back);
    const int initial = flags_and_initial & ~(list_click_above | list_click_outside | list_no_wrap | list_keys_back);
    // The caller must leave the cursor on the last line of text: a trailing newline would add an
    // empty line to the list.
    const int lines = w->cursor_row + 1;
    // Only lines inside the frame can carry the bar.
    int line = initial >= 1 && initial <= w->height - 2 ? initial : 1;

    auto click = [&](const MouseEvent& ev) -> int {
        if (ev.button != 1)
            return mouse_click_code(*w, ev);
        const int right = w->x + w->width - 1, bottom = w->y + w->height - 1;
        const bool outside = ev.col < w->x || ev.col > right || ev.row < w->y || ev.row > bottom;
        if (outside) {
            mouse_flash(ev.col, ev.row);
            // Tested before list_click_outside, so with both flags a click above still moves
            // between menus: Left when it is left of the window's edge, else Right.
            if ((flags & list_click_above) && ev.row < w->y)
                return ev.col < w->x ? key_left : key_right;
            return (flags & list_click_outside) ? key_esc : 0;
        }
        // The middle of the bottom frame line acts as a help button.
        if (ev.row == bottom && ev.col == w->x + w->width / 2) {
            mouse_flash(ev.col, ev.row);
            if (mouse_help_available())
                mouse_run_help();
            return 0;
        }
        if (ev.col > w->x && ev.col < right && ev.row > w->y && ev.row < bottom) {
            mouse_flash(ev.col, ev.row);
            line = ev.row - w->y;
            return key_enter;
        }
        return mouse_click_code(*w, ev);
    };

    for (;;) {
        // The click handler may change line during the wait, so the painted line is remembered for
        // removing the bar.
        const int painted = line;
        w->selected = static_cast<uint16_t>(painted);
        win_paint_line(w->colors[slot_highlight]);
        cursor_hide();
        const int code = mouse_wait_with(w, click);
        // A click on a line changes line; the bar is taken off the line that carries it.
        w->selected = static_cast<uint16_t>(painted);
        win_paint_line(w->colors[slot_text]);
        w->selected = static_cast<uint16_t>(line);
        cursor_show();
        // Must come before the switch, where Tab would move the bar down instead.
        if ((flags & list_keys_back) && (code == '\t' || code == '+' || code == '-'))
            return code;
        switch (code) {
        case key_enter:
            return line;
        case key_esc:
            return 0;
        case key_left:
        case key_right:
        case key_f10:
        case key_pgup:
        case key_pgdn:
            return code;
        case '\t':
        case key_down:
            if (line < lines)
                ++line;
            else if (flags & list_no_wrap)
                return key_down;
            else
                line = 1;
            break;
        case key_shift_tab:
        case key_up:
            if (line > 1)
                --line;
            else if (flags & list_no_wrap)
                return key_up;
            else
                line = lines;
            break;
        case key_home:
        case key_end:
            // Home and End move the bar only with list_no_wrap; otherwise they go to the caller.
            // Ctrl-Home and Ctrl-End reach the caller in both cases.
            if (!(flags & list_no_wrap))
                return code;
            line = code == key_home ? 1 : lines;
            break;
        case key_ctrl_home:
            return key_home;
        case key_ctrl_end:
            return key_end;
        default:
            if (letters) {
                // The first match wins: with letters "abc", a typed B returns 2, whichever line
                // carries the bar.
                for (int n = 0; letters[n]; ++n)
                    if (upper(static_cast<unsigned char>(letters[n])) == upper(code))
                        return n + 1;
            }
            break;
        }
    }
}

int menu_select(int initial, const char* letters, const char* const* items, const char* title)
{
    if (!title)
        title = " Select ";
    int count = 0;
    // The 2 is for the frame. The width is capped at the screen's, as the height is below.
    int width = std::min<int>(static_cast<int>(std::strlen(title)) + 2, ui_state.cols);
    for (; items && items[count]; ++count)
        width = std::max(width, std::min<int>(static_cast<int>(std::strlen(items[count])) + 2, ui_state.cols));
    const int height = std::min(static_cast<int>(ui_state.rows), count + 2);
    Window* w = win_open(ui_state.cols - width, ui_state.rows - height, height, width);
    if (!w)
        return 0;
    win_set_frame(5);
    win_set_colors(slot_all, 0, 7, 0);
    win_set_colors(slot_highlight, 7, 0, 0);
    win_set_title(title);
    win_show();
    // On a low screen only the items that fit inside the frame are written.
    const int shown = std::min(count, height - 2);
    for (int i = 0; i < shown; ++i) {
        // Placing each item without a newline leaves the cursor on the last one, which list_select
        // counts from: three items end on row 2 and give 3 lines.
        win_goto(0, i);
        win_puts(items[i]);
    }
    const int r = list_select(initial + list_click_outside, letters);
    win_close();
    if (r == 0)
        return 0;
    // A key code such as 203 for Left normally lies past the end of letters, so it ends the menu
    // with -1.
    if (letters && r >= 1 && r <= static_cast<int>(std::strlen(letters)))
        return static_cast<unsigned char>(letters[r - 1]);
    return -1;
}
