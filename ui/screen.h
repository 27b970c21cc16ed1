#pragma once
// Screen-level writes at absolute positions. scr_put_cell and scr_get_cell count from 0;
// the others take column and row counted from 1. Text past the right edge is cut.
#include "platform/screen.h"

#include <cstdint>

void scr_put_cell(int col, int row, Cell cell);
Cell scr_get_cell(int col, int row);
// One character in the fill attribute (UiState) or in a given one.
void scr_putc(int col, int row, int ch);
void scr_putc_attr(int col, int row, int ch, int attr);
// A string in the fill attribute or a given one; returns its length.
int scr_puts(int col, int row, const char* text);
int scr_puts_attr(int col, int row, const char* text, int attr);
// Formatted (at most 255 characters), then written as above; returns the length.
int scr_printf(int col, int row, const char* format, ...) __attribute__((format(printf, 3, 4)));
int scr_printf_attr(int col, int row, int attr, const char* format, ...) __attribute__((format(printf, 4, 5)));
// Rectangles, inclusive: blanked in the fill attribute, or moved one line with a blank
// line in the fill attribute.
void scr_clear_rect(int left, int top, int right, int bottom);
void scr_scroll_up(int left, int top, int right, int bottom);
void scr_scroll_down(int left, int top, int right, int bottom);
// The whole screen blank in the screen clear attribute, the cursor at 0,0.
void scr_clear();
// Every cell (ch, attr); the banner, cut to the screen width, centred on row 0.
void scr_backdrop(int ch, int attr, int banner_attr, const char* banner);

void cursor_hide();
void cursor_show();
// Insert mode shows a block cursor, otherwise the underline.
void cursor_set_insert(bool on);
