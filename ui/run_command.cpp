#include "ui/services.h"

#include "platform/directory.h"
#include "platform/process_run.h"
#include "platform/screen.h"
#include "platform/terminal_size.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/screen_sem.h"
#include "ui/ui_state.h"

#include <cstdio>
#include <new>
#include <vector>

int run_command(const std::string& command, const std::string& directory)
{
    return run_child([&] { return process_run(command, directory); }, command.empty());
}

int run_script(const std::string& name, const std::vector<std::string>& args)
{
    return run_child([&] { return process_run_script(name, args); }, false);
}

int run_child(const std::function<int()>& child, bool shell_banner)
{
    const int cols = ui_state.cols, rows = ui_state.rows;
    std::vector<Cell> saved;
    try {
        saved.resize(static_cast<size_t>(cols) * rows);
    } catch (const std::bad_alloc&) {
        error_box(" Not enough memory ");
        status_wait_any();
        return -1;
    }
    int cursor_col = 0, cursor_row = 0;
    screen_get_cursor(cursor_col, cursor_row);
    const bool cursor_visible = screen_cursor_visible();
    screen_sem.set();
    {
        ScreenLock lock;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                saved[static_cast<size_t>(r) * cols + c] = screen_get(c, r);
    }
    const uint8_t clear_attr = ui_state.clear_attr;
    ui_state.clear_attr = 7;
    scr_clear();
    const std::string directory = directory_current();
    uint16_t term_cols = 0, term_rows = 0;
    const bool term_known = terminal_size(term_cols, term_rows);

    // The terminal goes to the child as the user's own, banner and all.
    screen_suspend();
    if (shell_banner) {
        std::fputs("\033[0m\rType exit to return...\r\n", stdout);
        std::fflush(stdout);
    }
    const int status = child();
    screen_resume();

    if (!directory.empty())
        directory_change(directory);
    // A child that resized the terminal: the program's size is asked for again (and the
    // size the terminal then reports kept) before the saved cells go back. A terminal the
    // child left alone is not asked, so a window the user sized stays as it is.
    uint16_t now_cols = 0, now_rows = 0;
    if (term_known && terminal_size(now_cols, now_rows) && (now_cols != term_cols || now_rows != term_rows))
        ui_set_screen_size(static_cast<uint16_t>(cols), static_cast<uint16_t>(rows));
    scr_clear();
    ui_state.clear_attr = clear_attr;
    {
        ScreenLock lock;
        for (int r = 0; r < rows && r < ui_state.rows; ++r)
            for (int c = 0; c < cols && c < ui_state.cols; ++c)
                screen_put(c, r, saved[static_cast<size_t>(r) * cols + c]);
        screen_set_cursor(cursor_col, cursor_row);
        screen_set_cursor_visible(cursor_visible);
    }
    screen_sem.clear();
    return status;
}
