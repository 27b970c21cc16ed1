#include "platform/file.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/read_line.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void help_show()
{
    HelpState& h = help_state();
    if (!help_wait_for_loader()) {
        error_box(" Help not loaded (yet) ");
        status_wait_any();
        return;
    }
    if (!h.topic_available && h.pending[0])
        help_select_topic(h.x, h.y, h.pending);
    if (!h.topic_available) {
        status_box_titled(" Sorry ", " No help available here ");
        status_wait_any();
        return;
    }
    File file;
    if (file.open(h.file_name, FileAccess::read, FileShare::deny_none) != 0) {
        error_box(" Can't open help file ");
        status_wait_any();
        return;
    }
    // The cursor is kept out of sight while help is up (a terminal cursor cannot be put
    // off the screen, so it is hidden) and comes back where it was.
    int cursor_col = 0, cursor_row = 0;
    screen_get_cursor(cursor_col, cursor_row);
    const bool cursor_visible = screen_cursor_visible();
    cursor_hide();

    const HelpTopic& topic = h.topics[h.selected];
    Window* w = win_open(h.x, h.y, topic.height, topic.width);
    if (w) {
        win_set_title(" DON'T PANIC! ");
        win_set_colors(slot_all, 7, 0, 0);
        win_set_frame(5);
        win_show();
        file.seek(topic.offset, SEEK_SET);
        int lines_left = topic.height - 3;
        char line[help_line_size];
        for (;;) {
            win_goto(0, 0);
            const int page = std::min(lines_left, ui_state.rows - 3);
            for (int i = 0; i < page; ++i) {
                if (!read_line(help_line_size, file, line)) {
                    lines_left = 0;
                    break;
                }
                line[std::strcspn(line, "\n")] = '\0';
                win_puts(line);
                win_putc('\n');
                --lines_left;
            }
            if (lines_left <= 0) {
                win_puts(" << Continue >>");
                // The key that closes help goes on to the screen beneath, except ESC:
                // that one only closes help (it would leave the screen, or the program).
                mouse_wait(1, w);
                if (input_key_peek() == key_esc)
                    input_key_take();
                break;
            }
            win_puts(" << More >>");
            if (mouse_wait(0, w) == key_esc)
                break;
            win_clear();
        }
        win_close();
    }
    screen_set_cursor(cursor_col, cursor_row);
    if (cursor_visible)
        cursor_show();
}
