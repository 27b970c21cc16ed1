/*
 * Sizes a window to the longest item or the title, sets it flush with the right and bottom screen
 * edges, writes the items and lets list_select run the bar. The line or hot-letter position that
 * comes back is turned into a letter through the same letters string.
 */
#include "ui/lists.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>

int menu_select(int initial, const char* letters, const char* const* items, const char* title)
{
    if (!title)
        title = " Select ";
    int count = 0;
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
    // The frame takes two rows: 30 items on 25 rows give height 25 and 23 written lines.
    const int shown = std::min(count, height - 2);
    for (int i = 0; i < shown; ++i) {
        win_goto(0, i);
        win_puts(items[i]);
    }
    const int r = list_select(initial + list_click_outside, letters);
    win_close();
    if (r == 0)
        return 0;
    if (letters && r >= 1 && r <= static_cast<int>(std::strlen(letters)))
        return static_cast<unsigned char>(letters[r - 1]);
    return -1;
}
