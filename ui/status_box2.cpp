/*
 * Shows a titled status box with two lines of text and leaves it open, or writes all three texts
 * to standard error when no screen is active.
 */
#include "ui/message_box.h"

#include "platform/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void status_box2(const char* title, const char* line1, const char* line2)
{
    if (!title)
        title = "";
    if (!line1)
        line1 = "";
    if (!line2)
        line2 = "";
    if (!screen_active()) {
        std::fprintf(stderr, "%s:%s\n%s\n", title, line1, line2);
        return;
    }
    const size_t longest = std::max({std::strlen(title), std::strlen(line1), std::strlen(line2)});
    Window* w = status_open(65, ui_state.rows - 4, 4, static_cast<int>(longest) + 2, 2, 0, 0, 8, title);
    if (!w)
        return;
    win_puts(line1);
    // win_puts stays on its row, so the cursor is moved by hand to the start of the second
    // interior row.
    w->cursor_row = 1;
    w->cursor_col = 0;
    win_puts(line2);
    screen_present();
}
