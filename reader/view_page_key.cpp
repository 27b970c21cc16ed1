/*
 * Carries out the scroll and page keys for the message on screen. It returns 0 for a key dealt
 * with, -1 for one it does not know, and a key code for the next or previous message when a page
 * key goes past either end. line_index counts the lines up to the bottom of the page, and cursor
 * stands just behind them.
 */
#include "reader/msg_view.h"

#include "core/config.h"
#include "reader/reader_state.h"
#include "ui/key_codes.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

void set_text_fill()
{
    ui_state.fill_attr = static_cast<uint8_t>(config.text_back << 4 | config.text_fore);
}

void line_down(MsgView& view)
{
    if (view.at_end())
        return;
    set_text_fill();
    scr_scroll_up(1, 6, ui_state.cols, ui_state.rows - 1);
    view.scroll_one = true;
    view.row = ui_state.rows - 1;
    view_page(view);
}

void line_up(MsgView& view)
{
    const uint32_t page = static_cast<uint32_t>(view_page_rows());
    if (view.line_index <= page)
        return;
    set_text_fill();
    scr_scroll_down(1, 6, ui_state.cols, ui_state.rows - 1);
    view.row = 6;
    --view.line_index;
    // With 19 rows and line_index going from 40 to 39, the new top line is 20.
    view.cursor = view_table_get(view, view.line_index - page);
    std::string line, expanded;
    bool translated = false;
    view_next_line(view, line, expanded, translated);
    view_put_line(line, expanded, translated, 6, view.utf8);
    // Back to the bottom of the page, where the next line down goes on.
    view.cursor = view_table_get(view, view.line_index);
}

void page_up(MsgView& view)
{
    const uint32_t rows = ui_state.rows;
    view.line_index = view.line_index < 2 * rows - 13 ? 0 : view.line_index - 2 * (rows - 7);
    view.cursor = view_table_get(view, view.line_index);
    view_redraw(view);
}

}  // namespace

int view_page_key(MsgView& view, int key)
{
    switch (key) {
    case key_down:
    case key_ctrl_x:
        line_down(view);
        return 0;
    case key_up:
        line_up(view);
        return 0;
    case key_pgdn:
    case key_enter:
    case 'N':
        if (!view.at_end()) {
            view_redraw(view);
            return 0;
        }
        read_direction = 1;
        return key_ctrl_pgdn;
    case key_pgup:
    case '-':
    case 'P':
        if (view.line_index <= static_cast<uint32_t>(view_page_rows())) {
            read_direction = -1;
            return key_ctrl_pgup;
        }
        page_up(view);
        return 0;
    case key_home:
        view_from_top(view);
        return 0;
    case key_end:
        if (!view.at_end()) {
            view.to_end = true;
            // Otherwise a full page would stop the count after one line.
            view.rows_used = 0;
            view_page(view);
        }
        return 0;
    default:
        return -1;
    }
}
