#include "writer/editor_state.h"

#include "ui/prompts.h"

#include <cstring>

namespace {

// Removes count cells at the cursor; the line's end fills with blanks.
void remove_cells(int count)
{
    Editor& e = editor();
    char* l = e.line(e.cur_line());
    std::memmove(l + e.col, l + e.col + count, e.w - e.col - count);
    std::memset(l + e.w - count, ' ', count);
}

// Del on a blank line: the line goes (when text follows it).
void delete_blank_line()
{
    Editor& e = editor();
    if (static_cast<size_t>(e.cur_line()) * e.w >= e.hwm)
        return;
    delete_line(e.cur_line());
    draw_window();
}

// Del behind the end of a line's text: the next line's first word comes up to the cursor
// when it fits in the blanks left.
void pull_next_word()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    if (ln + 1 >= e.n)
        return;
    const int room = trailing_blanks(ln);
    const int word = first_word_length(ln + 1);
    if (word <= 0 || word >= room)
        return;
    char* l = e.line(ln);
    char* next = e.line(ln + 1);
    int c = e.col;
    while (next[0] != ' ' && c < e.w) {
        l[c++] = next[0];
        std::memmove(next, next + 1, e.w - 1);
        next[e.w - 1] = ' ';
    }
    int lead = 0;
    while (lead < e.w && next[lead] == ' ')
        ++lead;
    if (lead < e.w) {
        std::memmove(next, next + lead, e.w - lead);
        std::memset(next + e.w - lead, ' ', lead);
    } else {
        delete_line(ln + 1);
    }
    settle_hwm();
    draw_window();
}

} // namespace

void edit_delete()
{
    Editor& e = editor();
    const int ln = e.cur_line();
    if (line_blank(ln)) {
        delete_blank_line();
        return;
    }
    char* l = e.line(ln);
    const bool blank = l[e.col] == ' ';
    remove_cells(1);
    draw_line(e.row);
    settle_hwm();
    if (!blank || ln + 1 >= e.n || line_blank(ln + 1))
        return;
    for (int c = e.col; c < e.w; ++c)
        if (l[c] != ' ') {
            try_reflow();
            return;
        }
    pull_next_word();
}

void edit_backspace()
{
    Editor& e = editor();
    if (e.cur_cell() == 0)
        return;
    move_left();
    edit_delete();
}

void delete_word()
{
    Editor& e = editor();
    const char* l = e.line(e.cur_line());
    int c = e.col;
    if (l[c] != ' ')
        while (c < e.w && l[c] != ' ')
            ++c;
    while (c < e.w && l[c] == ' ')
        ++c;
    remove_cells(c - e.col);
    draw_window();
    recompute_hwm();
    try_reflow();
}

void kill_line()
{
    Editor& e = editor();
    e.kill.assign(e.line(e.cur_line()), e.w);
    if (line_blank(e.cur_line()))
        delete_blank_line();
    else if (static_cast<size_t>(e.cur_line()) * e.w < e.hwm) {
        delete_line(e.cur_line());
        draw_window();
    }
}

void blank_to_end()
{
    Editor& e = editor();
    std::memset(e.line(e.cur_line()) + e.col, ' ', e.w - e.col);
    draw_line(e.row);
    settle_hwm();
}

void replay_kill()
{
    // The line is typed again as characters: bytes of the text are never keys.
    key_stuff_text(editor().kill, true);
}

void erase_text()
{
    Editor& e = editor();
    if (ask_yes_no(" Erase text window.  Are you sure? (y/N)") != 'Y')
        return;
    std::memset(e.cells, ' ', e.total());
    e.top = e.row = e.col = 0;
    e.hwm = 0;
    e.block_first = e.block_last = 0;
    draw_window();
}
