/*
 * Keeps a doubly linked stack of framed windows on a character screen, with ui_state.top as the
 * window that setters and output calls work on. win_open allocates and links a window, the setters
 * fill in style, colours and title, and win_show saves the cells beneath before painting over
 * them. Output calls write to the screen without checking shown, so text written before win_show
 * would be saved as background and then blanked. Closing puts the saved cells back, or hands them
 * to a covering window, then unlinks and frees the window.
 */
#include "ui/window.h"

#include "ui/ui_state.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// Both allocations finish before the window is linked, so a failure leaves the stack as it was.
// The nothrow new covers only the Window itself; the vector can still throw, hence the catch.
Window* win_open(int x, int y, int height, int width)
{
    const uint16_t h = std::min<uint16_t>(static_cast<uint16_t>(height), ui_state.rows);
    const uint16_t w = std::min<uint16_t>(static_cast<uint16_t>(width), ui_state.cols);
    Window* win = new (std::nothrow) Window;
    if (!win)
        return nullptr;
    try {
        win->saved.resize(static_cast<size_t>(w + 1) * (h + 1));
    } catch (const std::bad_alloc&) {
        delete win;
        return nullptr;
    }
    win->width = w;
    win->height = h;
    // On an 80-column screen a 20-wide window asked for at x = -1 compares as 65535 and lands at
    // column 60, as does one asked for at x = 70.
    win->x = std::min<uint16_t>(static_cast<uint16_t>(x), static_cast<uint16_t>(ui_state.cols - w));
    win->y = std::min<uint16_t>(static_cast<uint16_t>(y), static_cast<uint16_t>(ui_state.rows - h));
    win->below = ui_state.top;
    if (ui_state.top)
        ui_state.top->above = win;
    ui_state.top = win;
    if (!ui_state.bottom)
        ui_state.bottom = win;
    return win;
}

// Stores the style unchecked, since win_frame_char falls back to style 0 for values out of range;
// -1 is stored as 65535 and ends there too. Nothing is redrawn here.
void win_set_frame(int style)
{
    if (ui_state.top)
        ui_state.top->frame = static_cast<uint16_t>(style);
}

void win_set_colors(int slot, int background, int foreground, int extra)
{
    Window* w = ui_state.top;
    if (!w || foreground == background)
        return;
    if (ui_state.monochrome && ((foreground != 0 && foreground != 7) || (background != 0 && background != 7)))
        return;
    // Background 1 with foreground 14 gives 16 | 14 = 0x1E; an extra of 0x80 makes it 0x9E.
    const uint16_t attr = static_cast<uint16_t>(((background * 16) | foreground | extra) & 0xFF);
    if (slot == slot_all) {
        for (uint16_t& c : w->colors)
            c = attr;
    } else if (slot >= 0 && slot < 4) {
        w->colors[slot] = attr;
    } else {
        return;
    }
    w->text_attr = w->colors[slot_text];
}

void win_set_title(const char* title)
{
    if (ui_state.top)
        ui_state.top->title = title ? title : "";
}

// A second call returns early, because saving again would record the window's own image as the
// background. The frame and shadow calls take ScreenLock again inside this one, so the lock has to
// nest.
void win_show()
{
    Window* w = ui_state.top;
    if (!w || w->shown)
        return;
    w->shown = 1;
    ScreenLock lock;
    int save_cols, save_rows;
    // Rows are packed by save_cols, not by the allocated width + 1. Closing recomputes this extent
    // to find the cells, so position, size and screen size must still give the same result then.
    win_saved_extent(*w, save_cols, save_rows);
    for (int r = 0; r < save_rows; ++r)
        for (int c = 0; c < save_cols; ++c)
            w->saved[static_cast<size_t>(r) * save_cols + c] = screen_get(w->x + c, w->y + r);

    const Cell blank{' ', static_cast<uint8_t>(w->colors[slot_text])};
    for (int r = w->y + 1; r < w->y + w->height - 1; ++r)
        for (int c = w->x + 1; c < w->x + w->width - 1; ++c)
            screen_put(c, r, blank);
    win_draw_frame();
    win_draw_shadow(*w);
}

void win_draw_frame()
{
    Window* w = ui_state.top;
    if (!w || w->width == 0 || w->height == 0)
        return;
    ScreenLock lock;
    const uint8_t frame = static_cast<uint8_t>(w->colors[slot_frame]);
    const int x = w->x, y = w->y, right = x + w->width - 1, bottom = y + w->height - 1;
    const uint8_t horizontal = win_frame_char(w->frame, 5), vertical = win_frame_char(w->frame, 4);
    for (int c = x + 1; c < right; ++c)
        screen_put(c, y, Cell{horizontal, frame});
    // The title overwrites part of the top line, so it comes after that line. It is cut to width -
    // 2 to spare the corners: 5 characters in a 20-wide window start at x + 7.
    if (w->title && *w->title && w->width > 2) {
        const int n = static_cast<int>(std::min<size_t>(std::strlen(w->title), w->width - 2));
        const int start = x + (w->width - n) / 2;
        const uint8_t title = static_cast<uint8_t>(w->colors[slot_title]);
        for (int i = 0; i < n; ++i)
            screen_put(start + i, y, Cell{static_cast<uint8_t>(w->title[i]), title});
    }
    screen_put(x, y, Cell{win_frame_char(w->frame, 0), frame});
    screen_put(right, y, Cell{win_frame_char(w->frame, 1), frame});
    for (int r = y + 1; r < bottom; ++r) {
        screen_put(x, r, Cell{vertical, frame});
        screen_put(right, r, Cell{vertical, frame});
    }
    for (int c = x + 1; c < right; ++c)
        screen_put(c, bottom, Cell{horizontal, frame});
    screen_put(x, bottom, Cell{win_frame_char(w->frame, 3), frame});
    screen_put(right, bottom, Cell{win_frame_char(w->frame, 2), frame});
}

// An index of 6 or more wraps round, so 7 reads the same entry as 1.
uint8_t win_frame_char(int style, int index)
{
    static const uint8_t frames[7][6] = {
        {0xFE, 0x18, 0xD9, 0x19, 0xB3, 0xC4},
        {0xFE, 0x18, 0xBC, 0x19, 0xBA, 0xCD},
        {0xFE, 0x18, 0xBD, 0x19, 0xBA, 0xC4},
        {0xFE, 0x18, 0xBE, 0x19, 0xB3, 0xCD},
        {0xC2, 0x1A, 0xD9, 0x1B, 0xB3, 0xC4},
        {0xC9, 0xBB, 0xBC, 0xC8, 0xBA, 0xCD},
        {0xFE, 0xB7, 0xBD, 0xD3, 0xBA, 0xC4},
    };
    if (style < 0 || style > 6)
        style = 0;
    return frames[style][index % 6];
}

void win_draw_shadow(const Window& w)
{
    // The row below and the column to the right turn dark grey, characters kept.
    constexpr uint8_t shadow = 8;
    ScreenLock lock;
    const int below = w.y + w.height, right = w.x + w.width;
    const auto darken = [](int c, int r) {
        Cell cell = screen_get(c, r);  // the character stays, a message's own glyph too
        cell.attr = shadow;
        screen_put(c, r, cell);
    };
    // Starts at x + 1, so the shadow looks shifted by one cell; the corner cell is left to the
    // column loop, which runs through row below.
    if (below < ui_state.rows)
        for (int c = w.x + 1; c < w.x + w.width && c < ui_state.cols; ++c)
            darken(c, below);
    if (right < ui_state.cols)
        for (int r = w.y + 1; r <= below && r < ui_state.rows; ++r)
            darken(right, r);
}

// On 80 columns a 20-wide window at x = 59 saves 21 columns, but at x = 60 the shadow would need
// column 80, so it saves 20.
void win_saved_extent(const Window& w, int& cols, int& rows)
{
    rows = w.y + w.height + 1 > ui_state.rows ? w.height : w.height + 1;
    cols = w.x + w.width + 1 > ui_state.cols ? w.width : w.width + 1;
}

void win_close()
{
    win_close_window(ui_state.top);
}

namespace {

// Where a shown window saved the cell at screen position (c, r), or null.
Cell* saved_cell(Window& w, int c, int r)
{
    if (!w.shown)
        return nullptr;
    int cols, rows;
    win_saved_extent(w, cols, rows);
    if (c < w.x || r < w.y || c >= w.x + cols || r >= w.y + rows)
        return nullptr;
    // With the window at (10, 5) and 21 saved columns, screen cell (12, 6) is index 1 * 21 + 2 =
    // 23.
    return &w.saved[static_cast<size_t>(r - w.y) * cols + (c - w.x)];
}

} // namespace

void win_close_window(Window* w)
{
    if (!w)
        return;
    // A window that was never shown has only default cells in saved, so restoring them would wipe
    // the screen; it is just unlinked.
    if (w->shown) {
        w->hidden = 1;
        ScreenLock lock;
        int cols, rows;
        win_saved_extent(*w, cols, rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int sc = w->x + c, sr = w->y + r;
                const Cell under = w->saved[static_cast<size_t>(r) * cols + c];
                // The lowest window above that covers the cell saved this window's image
                // there: it gets what lay under instead. Uncovered cells go on the screen.
                Cell* target = nullptr;
                // Walks upwards from the nearest window and stops at the first hit; windows not
                // shown or not covering the cell yield null and are passed over.
                for (Window* a = w->above; a && !target; a = a->above)
                    target = saved_cell(*a, sc, sr);
                if (target)
                    *target = under;
                else
                    screen_put(sc, sr, under);
            }
    }
    if (w->above)
        w->above->below = w->below;
    if (w->below)
        w->below->above = w->above;
    // The ui_state pointers must let go of the window before the delete. Closing the only window
    // leaves top and bottom null.
    if (ui_state.top == w)
        ui_state.top = w->below;
    if (ui_state.bottom == w)
        ui_state.bottom = w->above;
    if (ui_state.status == w)
        ui_state.status = nullptr;
    delete w;
}

// Blanks the interior only; the frame and the output cursor stay as they are.
void win_clear()
{
    Window* w = ui_state.top;
    if (!w)
        return;
    ScreenLock lock;
    const Cell blank{' ', static_cast<uint8_t>(w->colors[slot_text])};
    for (int r = w->y + 1; r < w->y + w->height - 1; ++r)
        for (int c = w->x + 1; c < w->x + w->width - 1; ++c)
            screen_put(c, r, blank);
}

// Coordinates count from the first interior cell. A position out of range is ignored whole,
// leaving both the stored and the screen cursor alone.
void win_goto(int x, int y)
{
    Window* w = ui_state.top;
    if (!w || x < 0 || y < 0 || x >= w->width - 1 || y >= w->height - 1)
        return;
    w->cursor_col = static_cast<uint16_t>(x);
    w->cursor_row = static_cast<uint16_t>(y);
    screen_set_cursor(w->x + 1 + x, w->y + 1 + y);
}

// Puts each byte in a cell as it is, so a newline or tab is not acted on as in win_putc. With no
// room left the loop never runs and the cursor stays.
void win_puts(const char* text)
{
    Window* w = ui_state.top;
    if (!w || !text)
        return;
    ScreenLock lock;
    const int room = w->width - w->cursor_col - 2;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    int n = 0;
    for (; n < room && text[n]; ++n)
        screen_put(w->x + 1 + w->cursor_col + n, w->y + 1 + w->cursor_row, Cell{static_cast<uint8_t>(text[n]), attr});
    w->cursor_col = static_cast<uint16_t>(w->cursor_col + n);
}

// The result is cut to 133 characters by the buffer, then to the line by win_puts.
void win_printf(const char* format, ...)
{
    char text[134];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    win_puts(text);
}

void win_putc(int ch)
{
    Window* w = ui_state.top;
    if (!w)
        return;
    ScreenLock lock;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    const int row = w->y + 1 + w->cursor_row;
    if (ch == '\t') {
        // Blanks up to the next multiple of 4, at least one if there is room: from column 5 it
        // fills 5, 6 and 7 and stops at 8.
        while (w->cursor_col < w->width - 2) {
            screen_put(w->x + 1 + w->cursor_col, row, Cell{' ', attr});
            ++w->cursor_col;
            if (w->cursor_col % 4 == 0)
                break;
        }
        return;
    }
    if (ch == '\n') {
        w->cursor_col = 0;
        // The last interior row is height - 3. In a window 10 high, row 7 scrolls and keeps the
        // cursor there, while row 6 moves on to 7.
        if (w->cursor_row + 3 >= w->height)
            win_scroll(200);
        else
            ++w->cursor_row;
        return;
    }
    // Characters past the last interior column are dropped; there is no wrapping.
    if (w->cursor_col + 1 < w->width - 1) {
        screen_put(w->x + 1 + w->cursor_col, row, Cell{static_cast<uint8_t>(ch), attr});
        ++w->cursor_col;
    }
}

// Goes through win_putc, so newlines and tabs work and long texts can scroll. The unsigned cast
// keeps bytes from 0x80 up from turning negative.
void win_type(const char* text)
{
    if (!text)
        return;
    for (; *text; ++text)
        win_putc(static_cast<unsigned char>(*text));
}

void win_typef(const char* format, ...)
{
    char text[134];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    win_type(text);
}

// Here x and y count from the frame corner, so (1, 1) is the first interior cell, unlike win_goto.
// The output cursor is neither used nor moved.
void win_write_at(int x, int y, int n, const char* text)
{
    Window* w = ui_state.top;
    if (!w || !text)
        return;
    ScreenLock lock;
    const int room = w->width - x - 2;
    const uint8_t attr = static_cast<uint8_t>(w->colors[slot_text]);
    for (int i = 0; i < n && i < room && text[i]; ++i)
        screen_put(w->x + x + i, w->y + y, Cell{static_cast<uint8_t>(text[i]), attr});
}

// Moves the interior by one line: 200 scrolls up, any other value down. The freed line is blanked
// in the text colour.
void win_scroll(int direction)
{
    Window* w = ui_state.top;
    if (!w)
        return;
    ScreenLock lock;
    const bool up = direction == 200;
    const int left = w->x + 1, right = w->x + w->width - 2;
    const int top = w->y + 1, bottom = w->y + w->height - 2;
    const Cell blank{' ', static_cast<uint8_t>(w->colors[slot_text])};
    if (left > right || top > bottom)
        return;
    if (w->above || w->height < 4 || !w->shown) {
        // Cell by cell, as the design does for covered, tiny or hidden windows.
        if (up) {
            // Copies from the top down so that each row is read before it is overwritten;
            // scrolling down needs the reverse order.
            for (int r = top; r < bottom; ++r)
                for (int c = left; c <= right; ++c)
                    screen_put(c, r, screen_get(c, r + 1));
        } else {
            for (int r = bottom; r > top; --r)
                for (int c = left; c <= right; ++c)
                    screen_put(c, r, screen_get(c, r - 1));
        }
        for (int c = left; c <= right; ++c)
            screen_put(c, up ? bottom : top, blank);
        return;
    }
    screen_scroll(left, top, right, bottom, up, blank);
}

// Recolours the interior part of the selected line and leaves its characters, so a bar can be
// drawn or taken off by calling again with another attribute.
void win_paint_line(int attribute)
{
    Window* w = ui_state.top;
    if (!w || w->selected < 1)
        return;
    ScreenLock lock;
    const int row = w->y + 1 + (w->selected - 1);
    for (int i = 0; i < w->width - 2; ++i) {
        const int col = w->x + 1 + i;
        Cell cell = screen_get(col, row);  // a message's own glyph stays too
        cell.attr = static_cast<uint8_t>(attribute);
        screen_put(col, row, cell);
    }
}
