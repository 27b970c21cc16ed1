#pragma once
// The cell screen: one character byte and one attribute byte per cell, columns by rows.
// Everything the program shows is written here; a backend presents it (the terminal, or
// the headless screen of the tests). Nothing reads the terminal back.
//
// Thread safety: every call takes the screen mutex, so a background thread (the clock)
// may write cells while the user-interface thread draws. Hold a ScreenLock around a group
// of writes that must appear together; never hold it across a wait for input.
#include <cstdint>
#include <mutex>
#include <string_view>

// The glyph of the right half of a double-width character (its left half holds it).
inline constexpr char32_t cell_wide_tail = 0xFFFFFFFF;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
    // A character of a message outside the active code page, shown as itself where the
    // terminal is UTF-8; ch then holds its look-alike in the code page, shown everywhere
    // else. 0: the cell shows ch.
    char32_t glyph = 0;
    char32_t mark = 0;  // a combining mark shown over glyph
    bool operator==(const Cell&) const = default;
};

std::recursive_mutex& screen_mutex();

class ScreenLock {
public:
    ScreenLock() : guard_(screen_mutex()) {}

private:
    std::lock_guard<std::recursive_mutex> guard_;
};

// True while a backend runs (terminal or headless); false when there is no screen.
bool screen_active();
// True while the terminal backend runs.
bool screen_is_terminal();

uint16_t screen_cols();
uint16_t screen_rows();

// Cells outside the screen are not written; reading one gives a blank in attribute 7.
void screen_put(int col, int row, Cell cell);
// A run of cells along a row from col on, under one lock: the characters of text in attr,
// or count copies of cell.
void screen_put_text(int col, int row, std::string_view text, uint8_t attr);
void screen_fill(int col, int row, int count, Cell cell);
Cell screen_get(int col, int row);
// Moves the rectangle (0-based, inclusive) by one line, up when up is set, and blanks the
// freed line with the blank cell. The rectangle is cut to the screen.
void screen_scroll(int left, int top, int right, int bottom, bool up, Cell blank);
// Writes UTF-8 text from col on a row in attr, at most max_cols columns: a character of
// the active code page as its byte, any other as a glyph cell (a wide one in two cells, a
// combining mark over the character before it). Returns the columns filled.
int screen_put_utf8(int col, int row, std::string_view text, uint8_t attr, int max_cols);

// The hardware cursor: position (clamped to the screen), visibility and shape (insert
// mode = block, otherwise the underline).
void screen_set_cursor(int col, int row);
void screen_get_cursor(int& col, int& row);
void screen_set_cursor_visible(bool visible);
bool screen_cursor_visible();
void screen_set_cursor_insert(bool insert);

// Shows every change now (the terminal backend also presents by itself when writes have
// come to rest, and always before it waits for input).
void screen_present();
// Sends every cell again at the next presentation (after a code page change).
void screen_invalidate();

// Asks the backend for a screen of cols by rows (raised to 80 by 25) and keeps the size it
// reports (see screen_fit_size); the cell screen is cleared to that size. Returns true
// when the size changed.
bool screen_request_size(uint16_t cols, uint16_t rows);
// The screen size for a terminal of cols by rows: at least 80 columns; the terminal's rows
// from 24 up, and 25 (the top part shown, with a note) for a terminal of fewer than 24.
void screen_fit_size(uint16_t& cols, uint16_t& rows);
// True when the user has resized the terminal so that the screen size ought to change;
// cols and rows give the new screen size. Nothing changes until screen_adopt_size.
bool screen_resize_pending(uint16_t& cols, uint16_t& rows);
// Takes a new size without asking the terminal for it: the cell screen is cleared to it.
void screen_adopt_size(uint16_t cols, uint16_t rows);

// Starts the headless backend at cols by rows (tests); replaces a running backend.
void screen_start_headless(uint16_t cols, uint16_t rows);
// Ends the running backend (the terminal is restored); the cells stay.
void screen_stop();
// The bell of the running backend (installed as the bell sink while a screen runs).
void screen_bell();

// Hands the terminal to a child program and takes it back: suspend restores the terminal
// and standard output and error, resume takes them again and redraws every cell.
void screen_suspend();
void screen_resume();
