/*
 * Both reports go through open(), which creates the window on first use and puts the cursor back
 * at the start of the line; the destructor closes the window only if a report ever opened it.
 */
#include "base/codec_window.h"

#include "ui/ui_state.h"
#include "ui/window.h"

CodecWindow::CodecWindow(const char* title) : title_(title) {}

CodecWindow::~CodecWindow()
{
    if (window_)
        win_close_window(window_);
}

bool CodecWindow::open()
{
    if (!window_) {
        window_ = win_open(ui_state.cols - 20, ui_state.rows - 6, 3, 35);
        if (!window_)
            return false;
        win_set_frame(5);
        win_set_title(title_);
        win_show();
    }
    // Each report replaces the last one on the single line.
    win_goto(0, 0);
    // The print calls name no window, so a report is dropped while another window is on top.
    return ui_state.top == window_;
}

void CodecWindow::show_count(unsigned count)
{
    if (open())
        win_printf(" %u", count);
}

void CodecWindow::show_sizes(unsigned before, unsigned after)
{
    if (open())
        win_printf(" %u bytes -> %u bytes", before, after);
}
