/*
 * Lets the user pick one of a few lines in a window and returns its index from 0, or -1 on cancel
 * or when no window opens.
 */
#include "reader/selection.h"

#include "core/error_beep.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>

int choose_line(int x, int y, int width, const char* title, const char* help_key, int help_x, int help_y,
                const std::vector<std::string>& lines)
{
    // Two rows go to the frame; lines that do not fit are neither shown nor selectable.
    const int shown = std::min(static_cast<int>(lines.size()), std::max(ui_state.rows - 2, 0));
    Window* w = win_open(x, y, shown + 2, width);
    if (!w)
        return -1;
    win_set_frame(5);
    win_set_title(title);
    win_show();
    for (int i = 0; i < shown; ++i) {
        win_goto(0, i);
        win_puts(lines[i].c_str());
    }
    int chosen = -1;
    for (;;) {
        help_set_topic(help_x, help_y, help_key);
        const int r = list_select(w->selected, nullptr);
        if (r == 0)
            break;
        if (r >= 1 && r <= shown) {
            chosen = r - 1;
            break;
        }
        error_beep();
    }
    win_close_window(w);
    return chosen;
}
