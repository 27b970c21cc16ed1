#include "writer/editor_state.h"

#include "ui/message_box.h"

#include <cstring>

namespace {

// The line's last word goes to a new line below; the cursor follows when it was in it.
void word_wrap()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    char* l = e.line(ln);
    if (ln + 1 < e.n) {
        // The next line's text up to two blanks in a row moves right, so that it starts
        // with a blank.
        const size_t start = static_cast<size_t>(ln + 1) * e.w;
        size_t p = start;
        while (p + 1 < e.total() && !(e.cells[p] == ' ' && e.cells[p + 1] == ' '))
            ++p;
        if (p > start) {
            const size_t end = p + 1 < e.total() ? p + 1 : e.total();
            std::memmove(e.cells + start + 1, e.cells + start, end - start - 1);
            if (e.hwm > start)
                hwm_at_least(e.hwm + 1);
        }
        e.cells[start] = ' ';
    }
    bool inside = true;
    for (int c = e.col; c <= e.w - 2; ++c)
        if (l[c] == ' ')
            inside = false;
    int wrap = e.w - 1;
    while (wrap > 0 && l[wrap - 1] != ' ')
        --wrap;
    const int old_col = e.col, old_row = e.row;
    const int old_top = e.top;
    e.col = wrap;
    const bool mode = e.insert;
    e.insert = true;
    edit_enter();
    e.insert = mode;
    if (inside) {
        e.col = old_col - wrap;
        if (e.col < 0)
            e.col = 0;
    } else {
        // Back to the line typed on; Enter may have scrolled the window.
        const int line = old_top + old_row;
        if (line < e.top) {
            e.top = line;
            draw_window();
        }
        e.row = line - e.top;
        e.col = old_col;
    }
}

} // namespace

void type_char(int ch)
{
    Editor& e = editor();
    const int ln = e.cur_line();
    char* l = e.line(ln);
    if (e.cur_cell() == e.total() - 1 || (ln >= e.n - 1 && e.insert && l[e.w - 2] != ' ')) {
        error_box(" End of Buffer ");
        return;
    }
    if (e.insert)
        std::memmove(l + e.col + 1, l + e.col, e.w - e.col - 1);
    l[e.col] = static_cast<char>(ch);
    const size_t line_start = static_cast<size_t>(ln) * e.w;
    hwm_at_least(line_start + line_length(ln));
    draw_line(e.row);
    if (l[e.w - 1] != ' ')
        word_wrap();
    move_right();
}
