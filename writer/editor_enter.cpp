/*
 * Handles Enter and the two tab keys, with tab stops every 4 columns. Tab falls back on Enter when
 * no stop is left in the line.
 */
#include "writer/editor_state.h"

#include <cstring>

void edit_enter()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    // In overwrite mode, or on the last two lines, the text stays as it is and only the cursor
    // moves.
    if (!e.insert || ln >= e.n - 2) {
        e.col = 0;
        if (ln + 1 < e.n)
            move_down();
        return;
    }
    insert_blank_line(ln + 1);
    char* l = e.line(ln);
    std::memcpy(e.line(ln + 1), l + e.col, e.w - e.col);
    std::memset(l + e.col, ' ', e.w - e.col);
    hwm_at_least(static_cast<size_t>(ln + 1) * e.w + line_length(ln + 1));
    e.col = 0;
    move_down();
    try_reflow();
    draw_window();
}

void edit_tab()
{
    Editor& e = editor();
    const int t = (e.col / 4 + 1) * 4;
    if (t >= e.w)
        edit_enter();
    else if (e.insert)
        e.pending_blanks = t - e.col;
    else
        e.col = t;
}

void edit_shift_tab()
{
    Editor& e = editor();
    if (e.col >= 4) {
        // Column 9 goes to 8, and column 8 to 4.
        e.col = e.col - (e.col - 1) % 4 - 1;
        return;
    }
    if (e.cur_line() == 0)
        return;
    move_up();
    e.col = (e.w - 1) / 4 * 4;
}
