/*
 * Draws text, rectangles and whole screens through the platform screen. Calls with 1-based
 * positions subtract 1 before passing them on, and those without an attribute argument use the
 * fill_attr that ui_state holds at that moment. Calls that blank or fill many cells hold a
 * ScreenLock for the whole job, so other threads do not draw in between.
 */
#include "ui/screen.h"

#include "platform/console_transcript.h"
#include "platform/screen.h"
#include "ui/ui_state.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

void scr_put_cell(int col, int row, Cell cell)
{
    screen_put(col, row, cell);
}

Cell scr_get_cell(int col, int row)
{
    return screen_get(col, row);
}

void scr_putc(int col, int row, int ch)
{
    scr_putc_attr(col, row, ch, ui_state.fill_attr);
}

void scr_putc_attr(int col, int row, int ch, int attr)
{
    // Column 1, row 1 is cell 0, 0. The cast brings a negative char back to its byte value, 128 to
    // 255.
    screen_put(col - 1, row - 1, Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)});
}

int scr_puts(int col, int row, const char* text)
{
    return scr_puts_attr(col, row, text, ui_state.fill_attr);
}

int scr_puts_attr(int col, int row, const char* text, int attr)
{
    if (!text)
        return 0;
    const std::string_view line(text);
    screen_put_text(col - 1, row - 1, line, static_cast<uint8_t>(attr));
    // Counts the whole text, including what the right edge cut off.
    return static_cast<int>(line.size());
}

int scr_printf(int col, int row, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    // Cuts at 255 characters and ends the text with a null, so a result of 300 characters is
    // drawn, and its length returned, as 255.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return scr_puts_attr(col, row, text, ui_state.fill_attr);
}

int scr_printf_attr(int col, int row, int attr, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return scr_puts_attr(col, row, text, attr);
}

void scr_clear_rect(int left, int top, int right, int bottom)
{
    ScreenLock lock;
    const Cell blank{' ', ui_state.fill_attr};
    // Both edges belong to the rectangle: columns 3 to 7 start at cell 2 and are 5 wide.
    for (int r = top - 1; r <= bottom - 1; ++r)
        screen_fill(left - 1, r, right - left + 1, blank);
}

void scr_scroll_up(int left, int top, int right, int bottom)
{
    screen_scroll(left - 1, top - 1, right - 1, bottom - 1, true, Cell{' ', ui_state.fill_attr});
}

void scr_scroll_down(int left, int top, int right, int bottom)
{
    screen_scroll(left - 1, top - 1, right - 1, bottom - 1, false, Cell{' ', ui_state.fill_attr});
}

void scr_clear()
{
    ScreenLock lock;
    // Takes clear_attr, not fill_attr; run_child sets it to 7 for its own clears and restores it
    // afterwards.
    const Cell blank{' ', ui_state.clear_attr};
    for (int r = 0; r < ui_state.rows; ++r)
        for (int c = 0; c < ui_state.cols; ++c)
            screen_put(c, r, blank);
    screen_set_cursor(0, 0);
    console_transcript_clear();
}

void scr_backdrop(int ch, int attr, int banner_attr, const char* banner)
{
    ScreenLock lock;
    const Cell fill{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)};
    for (int r = 0; r < ui_state.rows; ++r)
        for (int c = 0; c < ui_state.cols; ++c)
            screen_put(c, r, fill);
    console_transcript_clear();
    if (!banner)
        return;
    // The minimum is taken as size_t before the cast, so a very long banner cannot overflow the
    // int. With 80 columns a banner of 21 starts at cell 29, the odd blank going to its right.
    const int n = static_cast<int>(std::min<size_t>(std::strlen(banner), ui_state.cols));
    const int start = (ui_state.cols - n) / 2;
    for (int i = 0; i < n; ++i)
        screen_put(start + i, 0, Cell{static_cast<uint8_t>(banner[i]), static_cast<uint8_t>(banner_attr)});
}

void cursor_hide()
{
    screen_set_cursor_visible(false);
}

void cursor_show()
{
    screen_set_cursor_visible(true);
}

void cursor_set_insert(bool on)
{
    screen_set_cursor_insert(on);
}
