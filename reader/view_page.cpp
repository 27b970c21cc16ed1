/*
 * Shows a page of text from view.cursor. fill puts out line after line and notes in the line table
 * where the next one starts. view_page then looks at how the fill ended: after a silent run to the
 * end, or a short last page, it steps back one page and fills again.
 */
#include "reader/msg_view.h"

#include "core/area_record.h"
#include "core/config.h"
#include "reader/reader_state.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Fills the page from cursor; true when the page is full.
bool fill(MsgView& view)
{
    const int rows = ui_state.rows;
    const bool mci = current_area_rec && (current_area_rec->attributes & area_mci);
    // With 25 rows a page has 19 lines, or 18 where caret codes are expanded.
    const int full_rows = mci ? rows - 7 : rows - 6;
    std::string line, expanded;
    for (;;) {
        bool translated = false;
        const uint32_t extra = view_next_line(view, line, expanded, translated);
        view.line_index += extra;
        if (!view.to_end)
            view.rows_used += static_cast<int>(extra);
        if (view.to_end) {
            slow_output = false;  // counted, not shown
        } else {
            view_put_line(line, expanded, translated, view.row, view.utf8);
            ++view.row;
            ++view.rows_used;
        }
        ++view.line_index;
        // line_index is already raised, so entry k is where the text goes on after k lines.
        view_table_set(view, view.line_index, view.cursor);
        const bool full = view.rows_used >= full_rows;
        // While counting, rows_used stands still, so the end of the text stops the loop.
        if (full || view.scroll_one || view.at_end())
            return full;
        if (view.row > rows - 1) {
            ui_state.fill_attr = static_cast<uint8_t>(config.text_back << 4 | config.text_fore);
            scr_scroll_up(1, 6, ui_state.cols, rows - 1);
            view.row = rows - 1;
        }
    }
}

// Moves the page back so that it ends at the last line shown.
void back_one_page(MsgView& view)
{
    const uint32_t page = static_cast<uint32_t>(view_page_rows());
    view.line_index = view.line_index > page ? view.line_index - page : 0;
    view.cursor = view_table_get(view, view.line_index);
}

}  // namespace

void view_page(MsgView& view)
{
    const uint32_t page = static_cast<uint32_t>(view_page_rows());
    // Allows one refill only; a page that came up short again would otherwise repeat without end.
    bool filled_back = false;
    for (;;) {
        const bool full = fill(view);
        view.scroll_one = false;
        if (view.to_end) {
            view.to_end = false;
            back_one_page(view);
            view_clear(view);
            continue;
        }
        // The last page is always a full one.
        if (!filled_back && view.at_end() && view.line_index > page && !full) {
            filled_back = true;
            back_one_page(view);
            view_clear(view);
            continue;
        }
        return;
    }
}
