#pragma once
// The teletype: writes text at the hardware cursor of the cell screen the way a PC console
// with the ANSI driver did. CR, LF (down one line, the column kept), BS, TAB (stops every 8
// columns), BEL, wrap at the right edge, the whole screen scrolled up at the bottom, and the
// escape sequences ESC [ ... m (colours and attributes), H and f (position), A B C D
// (moves), s u and ESC 7 / ESC 8 (save and restore), J (erase display; 2 also homes the
// cursor) and K (erase line). Other sequences are swallowed.
#include <cstddef>
#include "platform/screen.h"

#include <cstdint>
#include <string>

class Teletype {
public:
    // With utf8 set the text outside escape sequences is UTF-8 (a character may arrive
    // over several calls): a character outside the code page is put as a glyph cell, a
    // wide one in two cells, a combining mark over the character before it.
    void write(const char* text, size_t length, bool utf8 = false);
    uint8_t attribute() const;

private:
    void put_char(unsigned char ch);
    void put_utf8_byte(unsigned char byte);
    void put_glyph(char32_t ch);
    // Writes a cell at the cursor and moves it on (the wrap waits for the next one).
    void print(Cell cell);
    void line_feed();
    void escape(char final);
    void select_graphic();

    enum class Mode { text, escape, csi } mode_ = Mode::text;
    std::string params_;
    int fg_ = 7, bg_ = 0;
    bool bold_ = false, blink_ = false, reverse_ = false, conceal_ = false;
    int saved_col_ = 0, saved_row_ = 0;
    bool wrap_pending_ = false;  // the last column was written; the next character wraps
    int wrap_row_ = 0;
    std::string sequence_;  // the bytes so far of a UTF-8 character
};

// Writes text through the one teletype of the program (the console sink while a screen runs).
void teletype_write(const char* text, size_t length);
// The same for UTF-8 text (a message in another character set).
void teletype_write_utf8(const char* text, size_t length);
