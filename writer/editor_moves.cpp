/*
 * Moves the cursor and the window over the buffer without changing the text. The position is a
 * window row and column plus the first line shown, so the buffer line is top + row. Steps of one
 * line scroll and draw a single line, while longer jumps set a new top and redraw the window. Word
 * moves work out a cell index and hand it to cursor_to_cell, which splits it into line and column.
 */
#include "writer/editor_state.h"

#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>

namespace {

// Scrolls the window contents one line (contents_up for Down) and draws the line that
// comes into view; with a box over the window it is drawn whole instead.
void scroll_window(bool contents_up)
{
    Editor& e = editor();
    if (ui_state.top != e.window) {
        draw_window();
        return;
    }
    win_scroll(contents_up ? key_up : key_down);
    // The caller has already changed top, and draw_line derives the buffer line from it.
    draw_line(contents_up ? e.r - 1 : 0);
}

int window_rows()
{
    const Editor& e = editor();
    // A buffer shorter than the window has fewer usable rows: N 10 with 18 rows gives 10.
    return std::min(e.r, e.n - e.top);
}

} // namespace

void cursor_to_line(int line)
{
    Editor& e = editor();
    line = std::clamp(line, 0, e.n - 1);
    if (line < e.top || line >= e.top + e.r) {
        e.top = std::clamp(line - e.r / 2, 0, std::max(0, e.n - e.r));
        draw_window();
    }
    e.row = line - e.top;
}

void cursor_to_cell(size_t cell)
{
    Editor& e = editor();
    cell = std::min(cell, e.total() - 1);
    const int line = static_cast<int>(cell / e.w);
    // One line outside the window is reached by scrolling; cursor_to_line then finds it inside and
    // sets only the row.
    if (line == e.top - 1) {
        --e.top;
        scroll_window(false);
    } else if (line == e.top + e.r && line < e.n) {
        ++e.top;
        scroll_window(true);
    }
    cursor_to_line(line);
    e.col = static_cast<int>(cell % e.w);
}

void move_up()
{
    Editor& e = editor();
    if (e.row > 0) {
        --e.row;
    } else if (e.top > 0) {
        --e.top;
        scroll_window(false);
    }
}

void move_down()
{
    Editor& e = editor();
    if (e.row < window_rows() - 1) {
        ++e.row;
    } else if (e.top + e.r < e.n) {
        ++e.top;
        scroll_window(true);
    }
}

void move_left()
{
    Editor& e = editor();
    if (e.col > 0) {
        --e.col;
        return;
    }
    if (e.cur_line() == 0)
        return;
    move_up();
    const int end = end_column(e.cur_line());
    // Lands one cell beyond the End column if there is room. With W 78, length 10 gives column 11,
    // but length 76 stays at 76.
    e.col = end < e.w - 2 ? end + 1 : end;
}

void move_right()
{
    Editor& e = editor();
    if (e.col < e.w - 1) {
        ++e.col;
    } else if (e.cur_line() + 1 < e.n) {
        e.col = 0;
        move_down();
    }
}

void move_home()
{
    editor().col = 0;
}

void move_end()
{
    Editor& e = editor();
    e.col = end_column(e.cur_line());
}

void page_up()
{
    Editor& e = editor();
    e.top = std::max(0, e.top - e.r);
    e.row = e.col = 0;
    draw_window();
}

void page_down()
{
    Editor& e = editor();
    // Stops at the last full window: N 40 with 18 rows takes top from 0 to 18, then to 22.
    for (int i = 0; i < e.r && e.top + e.r < e.n; ++i)
        ++e.top;
    e.row = 0;
    draw_window();
}

void text_start()
{
    Editor& e = editor();
    e.top = e.row = e.col = 0;
    draw_window();
}

void text_end()
{
    Editor& e = editor();
    const int target = std::min(hwm_line() + 1, e.n - 1);
    e.top = std::min(hwm_line() / e.r * e.r, std::max(0, e.n - e.r));
    if (target >= e.top + e.r)
        e.top = target - e.r + 1;
    e.row = target - e.top;
    e.col = end_column(target);
    draw_window();
}

void blank_line_up()
{
    Editor& e = editor();
    // Moves before testing, so a start on a blank line still goes on to another one.
    do {
        if (e.top == 0 && e.row == 0)
            break;
        move_up();
    } while (!line_blank(e.cur_line()));
}

void blank_line_down()
{
    Editor& e = editor();
    do {
        if (e.cur_line() + 1 >= e.n)
            break;
        move_down();
    } while (!line_blank(e.cur_line()));
}

void word_left()
{
    Editor& e = editor();
    size_t p = e.cur_cell();
    if (p == 0)
        return;
    --p;
    while (p > 0 && e.cells[p] == ' ')
        --p;
    // A word also begins at a line's first cell, even when the line above is filled to its last
    // cell.
    while (p > 0 && p % e.w != 0 && e.cells[p - 1] != ' ')
        --p;
    cursor_to_cell(p);
}

void word_right()
{
    Editor& e = editor();
    size_t p = e.cur_cell();
    const size_t line = p / e.w;
    // Crossing into the next line ends the word, or a word filling the last cell would swallow the
    // one that starts the next line.
    while (p < e.hwm && e.cells[p] != ' ') {
        ++p;
        if (p / e.w != line)
            break;
    }
    // Runs over line tails and blank lines alike; after the last word it stops at the high-water
    // mark.
    while (p < e.hwm && e.cells[p] == ' ')
        ++p;
    cursor_to_cell(p);
}

void window_top()
{
    Editor& e = editor();
    e.row = e.col = 0;
}

void window_bottom()
{
    Editor& e = editor();
    e.row = window_rows() - 1;
    move_end();
}
