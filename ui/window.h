#pragma once
// Framed pop-up windows with a drop shadow, strictly stacked. A window saves the screen
// cells under it (shadow included) when it is shown and puts them back when it is closed.
// Operations act on the current (top) window and do nothing when there is none.
#include "platform/screen.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct FormField;

struct Window {
    uint16_t shown = 0;          // set once win_show has drawn it
    uint16_t hidden = 0;         // set while win_close puts the saved cells back
    std::vector<Cell> saved;     // (width + 1) x (height + 1) cells under window and shadow
    const char* title = "";      // not owned
    uint16_t x = 0, y = 0;       // top-left frame corner
    uint16_t width = 0, height = 0;  // frame included, shadow excluded
    uint16_t cursor_row = 0;     // output cursor, 0 = first interior line
    uint16_t selected = 1;       // 1-based selection bar line of list windows
    uint16_t cursor_col = 0;     // output cursor, 0 = first interior column
    uint16_t frame = 0;          // frame style 0..6
    uint16_t colors[4] = {0x0F, 0x0F, 0x70, 0x0F};  // frame, title, highlight, text
    uint16_t text_attr = 0x0F;   // copy of slot 3 taken at each colour change
    Window* above = nullptr;
    Window* below = nullptr;
    FormField* first_field = nullptr;
    FormField* last_field = nullptr;
};

enum WinSlot { slot_frame = 0, slot_title = 1, slot_highlight = 2, slot_text = 3, slot_all = 4 };

// Opens a window (not drawn yet) and makes it current. Height and width are cut to the
// screen, x and y moved so that it fits (compared unsigned: negative values end at the
// right or bottom edge). Null when memory runs out.
Window* win_open(int x, int y, int height, int width);
void win_set_frame(int style);
// attribute = background * 16 | foreground | extra (8 bright, 0x80 blink); slot 4 sets all
// four. Ignored when foreground equals background and, in monochrome mode, unless both
// are 0 or 7.
void win_set_colors(int slot, int background, int foreground, int extra);
// The text is not copied and must outlive the window.
void win_set_title(const char* title);
void win_show();
// Redraws the frame and title of the current window.
void win_draw_frame();
// Draws the shadow of a shown window: the row below and the column to its right.
void win_draw_shadow(const Window& window);
void win_close();
// Closes a given window. One below the top is taken out without disturbing the windows
// above it: their saved cells get what lay under it, the rest goes back on the screen.
void win_close_window(Window* window);
void win_clear();
void win_goto(int x, int y);
void win_puts(const char* text);
// Writes a UTF-8 text at the output cursor as the screen shows such texts (a character of
// the code page as its byte, any other as itself or its look-alike; a wide one in two
// columns), cut to the room left on the line.
void win_puts_utf8(std::string_view text);
void win_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void win_putc(int ch);
void win_type(const char* text);
void win_typef(const char* format, ...) __attribute__((format(printf, 1, 2)));
void win_write_at(int x, int y, int n, const char* text);
void win_scroll(int direction);
void win_paint_line(int attribute);

// The frame character of a style (0..6; others use 0) at index 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left, 4 vertical, 5 horizontal.
uint8_t win_frame_char(int style, int index);
// The columns and rows of screen a shown window saved (the shadow only where it fits).
void win_saved_extent(const Window& window, int& cols, int& rows);
