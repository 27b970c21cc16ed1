/*
 * Marks, moves, copies and deletes blocks of whole lines in the editor's buffer, and applies ROT13
 * to lines. The marks are kept as line numbers from 1, with 0 for none, while buffer lines count
 * from 0; the small helpers convert between them. Operations that shift lines clear the marks,
 * which would otherwise name different text.
 */
#include "writer/editor_state.h"

#include "core/error_beep.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

bool block_marked()
{
    const Editor& e = editor();
    return e.block_first > 0 && e.block_last > 0;
}

int block_first_line()
{
    return editor().block_first - 1;
}

int block_last_line()
{
    const Editor& e = editor();
    // The end is held to the last buffer line, so loops and copies built on it stay inside the
    // text.
    return std::min(e.block_last, e.n) - 1;
}

bool lines_blank(int from, int to)
{
    for (int l = from; l <= to; ++l)
        if (!line_blank(l))
            return false;
    return true;
}

} // namespace

void mark_first()
{
    Editor& e = editor();
    e.block_first = e.cur_line() + 1;
    // A missing end mark is 0 and so is also below the new start: the block then runs to the end
    // of the buffer.
    if (e.block_first > e.block_last)
        e.block_last = e.n;
    draw_window();
}

void mark_last()
{
    Editor& e = editor();
    e.block_last = e.cur_line() + 1;
    // With no start mark yet, block_first is 0 and stays 0, so no block exists until mark_first is
    // used.
    if (e.block_last < e.block_first)
        e.block_first = 1;
    draw_window();
}

void unmark()
{
    Editor& e = editor();
    e.block_first = e.block_last = 0;
    draw_window();
}

void copy_block(bool move)
{
    Editor& e = editor();
    if (!block_marked()) {
        error_beep();
        return;
    }
    const int first = block_first_line(), last = block_last_line();
    const int cur = e.cur_line();
    if (cur >= first && cur <= last) {
        error_box("Can't move/copy a block onto itself");
        return;
    }
    const int count = last - first + 1;
    const int at = move && first < cur ? cur - count : cur;
    // The block never leaves the text: a move or copy that would push it, or any text,
    // off the buffer's end is refused before anything changes.
    if (at + count > e.n || (!move && !lines_blank(e.n - count, e.n - 1))) {
        error_beep();
        return;
    }
    // Copied out first because deleting or inserting lines shifts the cells it comes from. If
    // memory runs out, the text has not been touched yet.
    std::vector<char> copy;
    try {
        copy.assign(e.line(first), e.line(first) + static_cast<size_t>(count) * e.w);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (move)
        delete_lines(first, count);
    insert_lines(at, count);
    std::memcpy(e.line(at), copy.data(), copy.size());
    e.block_first = e.block_last = 0;
    recompute_hwm();
    draw_window();
}

void delete_block()
{
    Editor& e = editor();
    if (!block_marked()) {
        error_beep();
        return;
    }
    const int first = block_first_line();
    delete_lines(first, block_last_line() - first + 1);
    e.block_first = e.block_last = 0;
    draw_window();
}

// Starts at the cursor line, runs to the block's end when the cursor is inside one, and stops at
// the first blank line. A becomes N and N becomes A, so a second run restores the text.
void rot13_lines()
{
    Editor& e = editor();
    const int cur = e.cur_line();
    int last = cur;
    if (block_marked() && cur >= block_first_line() && cur <= block_last_line())
        last = block_last_line();
    for (int l = cur; l <= last && !line_blank(l); ++l) {
        char* p = e.line(l);
        for (int c = 0; c < e.w; ++c) {
            const char ch = p[c];
            if ((ch >= 'A' && ch <= 'M') || (ch >= 'a' && ch <= 'm'))
                p[c] = static_cast<char>(ch + 13);
            else if ((ch >= 'N' && ch <= 'Z') || (ch >= 'n' && ch <= 'z'))
                p[c] = static_cast<char>(ch - 13);
        }
        if (l >= e.top && l < e.top + e.r)
            draw_line(l - e.top);
    }
}
