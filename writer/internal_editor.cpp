#include "writer/internal_editor.h"

#include "core/temp_files.h"
#include "platform/file_remove.h"
#include "platform/screen.h"
#include "reader/format_message.h"
#include "reader/message_display.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"
#include "ui/window.h"
#include "writer/editor_state.h"

#include <new>
#include <vector>

std::string& editor_file_name = *new std::string(temp_text_name());
EditorOutcome& editor_outcome = *new EditorOutcome;

void internal_editor()
{
    const int rows = ui_state.rows - 7, width = ui_state.cols - 2;
    const int lines = 60000 / width;
    int cursor_col = 0, cursor_row = 0;
    screen_get_cursor(cursor_col, cursor_row);
    const bool cursor_visible = screen_cursor_visible();
    const std::string started_on = editor_file_name;
    editor_outcome = EditorOutcome{true, std::string()};
    std::vector<char> buffer;
    try {
        buffer.assign(static_cast<size_t>(lines) * width + 1, 0);
    } catch (const std::bad_alloc&) {
        error_box("\r\nOut of memory\r\n");
        status_wait_any();
        remove_temp_files();
        return;
    }
    help_set_topic(0, 0, "edithelp  ");
    Window* window = win_open(0, 5, rows + 2, width + 2);
    if (!window)
        return;
    win_set_frame(5);
    win_set_colors(slot_all, 0, 7, 8);
    win_set_colors(slot_highlight, 7, 1, 0);
    win_set_colors(slot_frame, 0, 1, 8);
    win_set_colors(slot_title, 0, 3, 8);
    win_set_title(" Zorovuzu Editor ");
    win_show();
    // A resize draws the header of the message being written above the window again;
    // over another file the rows above stay as they were.
    const ResizeRedraw redraw([] {
        if (!is_msgtmp(editor_file_name))
            return false;
        draw_header(false);
        return true;
    });
    const size_t end = edit_text(static_cast<size_t>(lines) * width, buffer.data(), window);
    if (editor().aborted) {
        // The message being written is given up: its text file goes.
        if (is_msgtmp(editor_file_name) || is_msgtmp(started_on))
            file_remove(temp_text_name());
        status_box(" Aborted ");
    } else {
        // An empty text is not written; for the message's own file that means no message,
        // not the quote the user erased.
        if (end == 0 && is_msgtmp(editor_file_name))
            file_remove(temp_text_name());
        editor_outcome = EditorOutcome{false, editor_file_name};
    }
    editor().cells = nullptr;
    editor().window = nullptr;
    buffer.clear();
    status_close();
    win_close();
    cursor_set_insert(false);
    screen_set_cursor(cursor_col, cursor_row);
    screen_set_cursor_visible(cursor_visible);
}
