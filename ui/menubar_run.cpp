/*
 * Draws the menu titles on a three-row bar and then alternates between two states: waiting on the
 * bar, and running the pull-down of the selected menu. Keys and clicks on the bar arrive as one
 * integer, which moves the selection, opens a menu or leaves. In an open menu, Left and Right go
 * to the neighbour and keep a pull-down open, ESC goes back to the bar, and a chosen item ends the
 * loop with its code. The cursor's position and visibility are read before the bar opens and put
 * back after it closes.
 */
#include "platform/bell_ring.h"
#include "platform/screen.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/lists.h"
#include "ui/menubar.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A click that opens menu i comes back from the bar's wait as this code + i.
constexpr int click_menu = 0x10000;

// The title of menu i (0-based) on the bar, "%-9.9s" from interior column i * 11 + 2.
void draw_title(const Window& bar, int i, const char* title, int attr)
{
    char text[16];
    std::snprintf(text, sizeof text, "%-9.9s", title);
    ScreenLock lock;
    for (int k = 0; k < 9; ++k) {
        const int col = i * 11 + 2 + k;
        // The interior is two columns narrower than the window, so a title that is too far right
        // is cut before it overwrites the frame.
        if (col >= bar.width - 2)
            break;
        screen_put(bar.x + 1 + col, bar.y + 1, Cell{static_cast<uint8_t>(text[k]), static_cast<uint8_t>(attr)});
    }
}

int hot_key(const char* title)
{
    for (const char* p = title; *p; ++p)
        if (*p >= 'A' && *p <= 'Z')
            return *p;
    // The caller compares only keys from 1 to 255, so -1 matches no key and such a menu is reached
    // with the arrows or the mouse.
    return -1;
}

int upper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Runs the pull-down of menu n (1-based) and returns what list_select returned.
int pull_down(const Menu& menu, int n, int& item_count)
{
    item_count = 0;
    int longest = 0;
    for (; menu.items && menu.items[item_count]; ++item_count)
        longest = std::max(longest, static_cast<int>(std::strlen(menu.items[item_count])));
    const int height = std::min(item_count + 2, static_cast<int>(ui_state.rows));
    const int width = std::min(longest + 2, static_cast<int>(ui_state.cols));
    // Menu 1 opens at column 2 and menu 3 at column 24, which puts the first interior column under
    // the first letter of the title.
    int x = n * 11 - 9;
    if (x + width - 9 > 78)
        x = 79 - width;
    if (!win_open(x, 2, height, width))
        return key_esc;
    win_set_frame(4);
    win_set_colors(slot_all, 1, 3, 8);
    win_set_colors(slot_highlight, 7, 0, 0);
    win_show();
    // With 30 items on 25 rows the three limits are 30, 21 and 23, so 21 lines are written.
    const int shown = std::min({item_count, ui_state.rows - 4, height - 2});
    std::string letters;
    for (int i = 0; i < shown; ++i) {
        win_goto(0, i);
        win_puts(menu.items[i]);
        // The item codes double as hot letters: code 65 lets A pick the item. list_select returns
        // a position in this string, so an item without a letter must still fill its place or the
        // later ones would shift.
        const uint16_t code = menu.codes ? menu.codes[i] : 0;
        // A NUL would end the letters early: code 0 has no letter, like the codes above 255.
        letters += static_cast<char>(code == 0 || code > 255 ? 255 : code);
    }
    // The caller gets the number of lines written, not of items given, and checks the returned
    // line against it.
    item_count = shown;
    const int r = list_select(list_click_above, letters.c_str());
    win_close();
    return r;
}

} // namespace

int menubar_run(const char* bar_title, const Menu* menus)
{
    int count = 0;
    while (menus && menus[count].title)
        ++count;
    // The selection wraps with a remainder by count, so an empty list has to leave before that.
    if (count == 0)
        return 0;
    int cursor_col = 0, cursor_row = 0;
    screen_get_cursor(cursor_col, cursor_row);
    const bool cursor_visible = screen_cursor_visible();
    help_set_topic(30, 10, "kmenu     ");
    Window* bar = win_open(0, 0, 3, 80);
    if (!bar)
        return 0;
    win_set_frame(6);
    win_set_title(bar_title ? bar_title : "");
    win_set_colors(slot_all, 1, 3, 8);
    win_set_colors(slot_highlight, 7, 0, 0);
    win_show();
    cursor_hide();
    for (int i = 0; i < count; ++i)
        draw_title(*bar, i, menus[i].title, bar->colors[slot_text]);
    int selected = 1;
    draw_title(*bar, 0, menus[0].title, bar->colors[slot_highlight]);
    // Accepts a number one past either end: with 5 menus, 0 becomes 5 and 6 becomes 1. The old
    // title is redrawn before selected changes, otherwise its highlight would stay on the bar.
    auto select = [&](int n) {
        draw_title(*bar, selected - 1, menus[selected - 1].title, bar->colors[slot_text]);
        selected = (n - 1 + count) % count + 1;
        draw_title(*bar, selected - 1, menus[selected - 1].title, bar->colors[slot_highlight]);
    };
    // Translates a press for mouse_wait_with; 0 means the press is ignored and the wait goes on.
    auto click = [&](const MouseEvent& ev) -> int {
        if (ev.button == 2)
            return key_esc;
        if (ev.button == 3)
            return key_right;
        if (ev.button != 1)
            return 0;
        mouse_flash(ev.col, ev.row);
        if (ev.col == bar->x && ev.row == bar->y)
            return key_esc;
        if (ev.col < bar->x || ev.col >= bar->x + bar->width || ev.row < bar->y || ev.row >= bar->y + bar->height)
            return 0;
        const int c = ev.col - bar->x;
        // Only the column decides, so the frame rows above and below a title count too. The ranges
        // share one column: 13 fits menus 0 and 1, and the first match, menu 0, wins.
        for (int i = 0; i < count; ++i)
            if (c >= i * 11 + 2 && c <= i * 11 + 13)
                return click_menu + i;
        return 0;
    };

    int result = 0;
    bool open = false;
    for (;;) {
        if (!open) {
            // The bar holds the mouse while it waits; presses from before are dropped.
            const bool opened = mouse_begin();
            MouseEvent stale;
            while (ui_state.mouse_handle != -1 && input_mouse_take(stale)) {
            }
            const int key = mouse_wait_with(nullptr, click);
            // When the mouse was opened above, mouse_wait_with found it open and left it so; it is
            // closed here, before a pull-down starts its own wait.
            mouse_end(opened);
            if (key == key_esc)
                break;
            // Click codes start at 0x10000, so 0x10002 selects the third menu.
            if (key >= click_menu) {
                select(key - click_menu + 1);
                open = true;
            } else if (key == key_enter || key == key_down) {
                open = true;
            } else if (key == key_right || key == '\t') {
                select(selected + 1);
            } else if (key == key_left || key == key_shift_tab) {
                select(selected - 1);
            } else {
                int match = 0;
                // When two titles share a hot letter, the first menu gets it.
                for (int i = 0; i < count && !match; ++i)
                    if (key > 0 && key < 256 && upper(key) == hot_key(menus[i].title))
                        match = i + 1;
                if (match) {
                    select(match);
                    open = true;
                } else if (!ui_state.quiet) {
                    bell_ring();
                }
            }
            continue;
        }
        int items = 0;
        int r = pull_down(menus[selected - 1], selected, items);
        if (r == key_pgup)
            r = key_right;
        else if (r == key_pgdn)
            r = key_left;
        // open stays true, so the next pass runs the neighbour's pull-down at once.
        if (r == key_left || r == key_right) {
            select(r == key_left ? selected - 1 : selected + 1);
        } else if (r >= 1 && r <= ui_state.rows - 4 && r <= items) {
            result = menus[selected - 1].codes ? menus[selected - 1].codes[r - 1] : 0;
            break;
        } else if (r == 0) {
            open = false;
        }
    }
    // pull_down has closed its own window by now, so this closes the bar.
    win_close();
    help_set_topic(0, 0, nullptr);
    screen_set_cursor(cursor_col, cursor_row);
    if (cursor_visible)
        cursor_show();
    return result;
}
