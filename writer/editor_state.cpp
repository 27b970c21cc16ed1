/*
 * Keeps the one editor object and the primitives that measure, shift and draw its grid of n lines
 * by w cells. The rule they share is hwm: the cells from it to the buffer's end hold no text, so
 * insert_lines and delete_lines move only the lines up to hwm_line(). Code that writes cells must
 * raise the mark with hwm_at_least, while settle_hwm and recompute_hwm bring it back over blanks.
 * Line drawing and cursor placing do nothing while no window is set.
 */
#include "writer/editor_state.h"

#include "core/temp_files.h"
#include "writer/internal_editor.h"
#include "core/config.h"
#include "core/text_search.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>

namespace {

Editor the_editor;

} // namespace

Editor& editor()
{
    return the_editor;
}

std::vector<int>& key_stuff()
{
    static std::vector<int> keys;
    return keys;
}

void key_stuff_text(const std::string& text, bool literal)
{
    auto& keys = key_stuff();
    for (unsigned char c : text) {
        // A full queue drops the rest of the text without a report.
        if (keys.size() >= key_stuff_max)
            break;
        // Bytes are taken as unsigned, so 0xE9 is queued as 0x100E9 when literal and as 0xE9
        // otherwise, never as a negative number.
        keys.push_back(literal ? (stuffed_literal | c) : c);
    }
}

bool is_msgtmp(const std::string& name)
{
    return is_temp_text_name(name);
}

bool line_blank(int line)
{
    return line_length(line) == 0;
}

int line_length(int line)
{
    const Editor& e = editor();
    const char* l = e.line(line);
    int len = e.w;
    while (len > 0 && l[len - 1] == ' ')
        --len;
    return len;
}

int end_column(int line)
{
    const Editor& e = editor();
    const int len = line_length(line);
    if (len >= e.w)
        return e.w - 1;
    // A full line has no cell after its text, so with w = 78 a length of 78 gives column 77, while
    // a length of 5 gives column 5.
    return len <= 1 ? 0 : len;
}

bool has_quote_mark(int line, int from_col)
{
    const Editor& e = editor();
    const char* l = e.line(line);
    for (int c = from_col; c < from_col + 6 && c < e.w; ++c)
        if (l[c] == '>')
            return true;
    return false;
}

void recompute_hwm()
{
    Editor& e = editor();
    // Scans from the buffer's end instead of relying on the old mark. The zero cells it passes
    // become blanks, because line_length counts only ' ' as blank.
    size_t p = e.total();
    while (p > 0 && (e.cells[p - 1] == ' ' || e.cells[p - 1] == 0)) {
        e.cells[p - 1] = ' ';
        --p;
    }
    e.hwm = p;
}

void settle_hwm()
{
    Editor& e = editor();
    while (e.hwm > 0 && (e.cells[e.hwm - 1] == ' ' || e.cells[e.hwm - 1] == 0)) {
        e.cells[e.hwm - 1] = ' ';
        --e.hwm;
    }
}

void hwm_at_least(size_t cell)
{
    Editor& e = editor();
    // Only raises the mark, and stops it at the buffer's end.
    e.hwm = std::min(std::max(e.hwm, cell), e.total());
}

int hwm_line()
{
    const Editor& e = editor();
    // When the text exactly fills its last line this is the line after it, and n for a full
    // buffer, so callers limit it to n - 1.
    return static_cast<int>(e.hwm / e.w);
}

void insert_lines(int at, int count)
{
    Editor& e = editor();
    if (at >= e.n || count <= 0)
        return;
    count = std::min(count, e.n - at);
    // Only the lines up to the one holding the text's end need to move.
    const int last = std::min(hwm_line(), e.n - 1 - count);
    if (last >= at)
        std::memmove(e.line(at + count), e.line(at), static_cast<size_t>(last - at + 1) * e.w);
    std::memset(e.line(at), ' ', static_cast<size_t>(count) * e.w);
    // An insertion below the text leaves the mark alone. Otherwise it moves with the text, and
    // settling is needed because lines pushed off the end can leave blanks before it.
    if (e.hwm > static_cast<size_t>(at) * e.w) {
        e.hwm = std::min(e.hwm + static_cast<size_t>(count) * e.w, e.total());
        settle_hwm();
    }
}

void delete_lines(int at, int count)
{
    Editor& e = editor();
    if (at >= e.n || count <= 0)
        return;
    count = std::min(count, e.n - at);
    const int last = std::min(hwm_line(), e.n - 1);
    if (last < at)
        return;  // only blank lines there
    if (last >= at + count)
        std::memmove(e.line(at), e.line(at + count), static_cast<size_t>(last - at - count + 1) * e.w);
    const int freed = std::max(at, last - count + 1);
    std::memset(e.line(freed), ' ', static_cast<size_t>(last - freed + 1) * e.w);
    const size_t from = static_cast<size_t>(at) * e.w, gone = static_cast<size_t>(count) * e.w;
    // A mark beyond the deleted cells drops by their number; one inside them falls back to where
    // they began. Blanks may then precede it, hence the settling.
    if (e.hwm > from)
        e.hwm = e.hwm >= from + gone ? e.hwm - gone : from;
    settle_hwm();
}

void insert_blank_line(int at)
{
    insert_lines(at, 1);
}

void delete_line(int at)
{
    delete_lines(at, 1);
}

int first_word_length(int line)
{
    const Editor& e = editor();
    const char* l = e.line(line);
    int c = 0;
    while (c < e.w && l[c] == ' ')
        ++c;
    int len = 0;
    while (c + len < e.w && l[c + len] != ' ')
        ++len;
    return len;
}

int trailing_blanks(int line)
{
    return editor().w - line_length(line);
}

int text_attr()
{
    return config.text_back * 16 + config.text_fore;
}

void draw_line(int window_row)
{
    const Editor& e = editor();
    if (!e.window || window_row < 0 || window_row >= e.r)
        return;
    const int line = e.top + window_row;
    const char* l = e.line(line);
    bool high = e.block_first && line + 1 >= e.block_first && line + 1 <= e.block_last;
    if (!high && e.show_matches && !e.search.empty())
        high = text_search(true, std::string_view(l, e.w), e.search) != text_search_none;
    const uint8_t attr = static_cast<uint8_t>(e.window->colors[high ? slot_highlight : slot_text]);
    ScreenLock lock;
    for (int c = 0; c < e.w; ++c)
        scr_put_cell(e.window->x + 1 + c, e.window->y + 1 + window_row, Cell{static_cast<uint8_t>(l[c]), attr});
}

void draw_window()
{
    ScreenLock lock;
    for (int r = 0; r < editor().r; ++r)
        draw_line(r);
}

// Both are written on the window's top frame line, where a resize may have moved it.
void show_file_name()
{
    const Editor& e = editor();
    if (!e.window)
        return;
    const std::string name = editor_file_name.substr(0, 28);
    // Right-aligned, but never left of x + 49: a 28-character name starts at x + 51 in a window 80
    // wide, and at x + 49 in one 70 wide.
    const int col = e.window->x + e.window->width - static_cast<int>(name.size()) - 1;
    scr_printf_attr(std::max(col, e.window->x + 49), e.window->y + 1, text_attr(), "%s", name.c_str());
}

void show_line_number()
{
    const Editor& e = editor();
    if (e.window)
        scr_printf_attr(e.window->x + 3, e.window->y + 1, text_attr(), "%3u", static_cast<unsigned>(e.cur_line() + 1));
}

void place_cursor()
{
    const Editor& e = editor();
    if (e.window)
        screen_set_cursor(e.window->x + 1 + e.col, e.window->y + 1 + e.row);
}
