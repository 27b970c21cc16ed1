/*
 * Turns a stream of bytes with ANSI escape sequences into screen writes and cursor moves. write
 * drives a small state machine: plain bytes go to put_char or, for UTF-8, to put_utf8_byte, and
 * printable results end in print; a finished sequence goes to escape. Parser state and colours
 * stay in the object, so a sequence or character may be split over two writes. The cursor is read
 * from the screen each time, since others may move it.
 */
#include "platform/teletype.h"

#include "platform/bell_ring.h"
#include "platform/charset.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/utf8.h"

#include <algorithm>
#include <vector>

namespace {

// ANSI colour numbers (1 red, 4 blue) to PC ones (1 blue, 4 red) and back: the same swap.
constexpr int ansi_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Splits parameters at semicolons, with -1 for one left out: "1;;31" gives 1, -1, 31. Empty text
// gives a single -1, so callers may read element 0 without a check. Characters other than digits
// and semicolons are skipped.
std::vector<int> numbers(const std::string& text)
{
    std::vector<int> out;
    int value = -1;
    for (char c : text) {
        // The cap keeps a long run of digits from overflowing the int.
        if (c >= '0' && c <= '9')
            value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 10000);
        else if (c == ';') {
            out.push_back(value);
            value = -1;
        }
    }
    out.push_back(value);
    return out;
}

// Movement counts treat a missing or zero parameter as 1.
int count_or_one(const std::vector<int>& p)
{
    return p.empty() || p[0] <= 0 ? 1 : p[0];
}

void fill(int col, int row, int n, uint8_t attr)
{
    for (int i = 0; i < n; ++i)
        screen_put(col + i, row, Cell{' ', attr});
}

} // namespace

// Builds the PC attribute byte: background in bits 4 to 6, foreground in bits 0 to 3, blink in bit
// 7. The swap comes before bold so that bold brightens the colour shown in front and the
// background stays within 0 to 7, clear of the blink bit. Red 4 on blue 1, reversed and bold,
// gives foreground 9 on background 4, or 0x49.
uint8_t Teletype::attribute() const
{
    int fg = fg_, bg = bg_;
    if (reverse_)
        std::swap(fg, bg);
    if (bold_)
        fg |= 8;
    // Comes last, so that bold cannot make concealed text visible.
    if (conceal_)
        fg = bg;
    return static_cast<uint8_t>((bg << 4) | fg | (blink_ ? 0x80 : 0));
}

void Teletype::write(const char* text, size_t length, bool utf8)
{
    // One lock over the whole text keeps other threads from moving the cursor between its
    // characters.
    ScreenLock lock;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        // An ESC always starts a new sequence: one cut short (a text ending in "ESC [")
        // must not swallow the sequence that follows it.
        if (c == 27 && mode_ != Mode::text) {
            mode_ = Mode::escape;
            continue;
        }
        switch (mode_) {
        case Mode::escape:
            if (c == '[') {
                mode_ = Mode::csi;
                params_.clear();
            } else {
                mode_ = Mode::text;
                // ESC 7 and ESC 8 save and restore the cursor like the final letters s and u.
                // Another character after ESC is dropped with it.
                if (c == '7' || c == '8')
                    escape(c == '7' ? 's' : 'u');
            }
            continue;
        case Mode::csi:
            // A byte from 0x40 to 0x7E ends the sequence; those before it are parameters.
            if (static_cast<unsigned char>(c) >= 0x40 && static_cast<unsigned char>(c) <= 0x7E) {
                mode_ = Mode::text;
                escape(c);
            } else if (params_.size() < 64) {
                params_ += c;  // a runaway sequence is swallowed to its end, unstored
            }
            continue;
        case Mode::text:
            break;
        }
        // While a character is incomplete, an ASCII byte goes this way too, so that the broken
        // character is replaced before the byte is handled.
        if (utf8 && (static_cast<unsigned char>(c) >= 0x80 || !sequence_.empty()))
            put_utf8_byte(static_cast<unsigned char>(c));
        else
            put_char(static_cast<unsigned char>(c));
    }
}

// Carries out control characters and prints the rest as bytes of the code page. Those that move
// the cursor also cancel a pending wrap.
void Teletype::put_char(unsigned char ch)
{
    int col, row;
    screen_get_cursor(col, row);
    const int cols = screen_cols();
    switch (ch) {
    case 27:
        mode_ = Mode::escape;
        return;
    case '\r':
        wrap_pending_ = false;
        screen_set_cursor(0, row);
        return;
    case '\n':
        // Only the row advances; the column stays until a CR.
        wrap_pending_ = false;
        line_feed();
        return;
    case '\b':
        wrap_pending_ = false;
        if (col > 0)
            screen_set_cursor(col - 1, row);
        return;
    case '\a':
        bell_ring();
        return;
    case '\t':
        wrap_pending_ = false;
        // Moves to the next multiple of 8 without writing blanks: column 10 goes to 16, and near
        // the edge it stops in the last column.
        screen_set_cursor(std::min((col / 8 + 1) * 8, cols - 1), row);
        return;
    default:
        break;
    }
    print(Cell{ch, attribute()});
}

// Writes a cell at the cursor and advances. In 80 columns the 80th character leaves the cursor in
// column 79 with the wrap pending; the 81st then goes to column 0 of the next line.
void Teletype::print(Cell cell)
{
    int col, row;
    screen_get_cursor(col, row);
    const int cols = screen_cols();
    // The wrap waits for the next character, so a full-width line followed by CR LF
    // leaves no empty line and the last cell of the screen does not scroll it.
    // Honoured only while the cursor is still where the wrap began: others may have moved it.
    if (wrap_pending_ && col == cols - 1 && row == wrap_row_) {
        col = 0;
        screen_set_cursor(0, row);
        line_feed();
        // Read again because line_feed moves the cursor down, or on the last row scrolls and
        // leaves it there.
        screen_get_cursor(col, row);
    }
    wrap_pending_ = false;
    screen_put(col, row, cell);
    if (col + 1 < cols)
        screen_set_cursor(col + 1, row);
    else
        wrap_pending_ = true, wrap_row_ = row;
}

// Collects bytes until a character is complete, then decodes it: 0xC3 waits, and a following 0xA9
// completes the pair.
void Teletype::put_utf8_byte(unsigned char byte)
{
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!sequence_.empty() && !continuation) {
        // A character cut short: its replacement, then the byte on its own.
        sequence_.clear();
        put_glyph(replacement_char);
        // ASCII goes through put_char so that a control or ESC still acts; a new lead byte falls
        // through and starts the next sequence.
        if (byte < 0x80) {
            put_char(byte);
            return;
        }
    }
    sequence_ += static_cast<char>(byte);
    const unsigned char lead = static_cast<unsigned char>(sequence_[0]);
    // A stray continuation byte counts as complete by itself, so it cannot hold up the text after
    // it.
    const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (sequence_.size() < expected)
        return;
    size_t i = 0;
    const char32_t ch = utf8_next(sequence_, i);
    sequence_.clear();
    put_glyph(ch);
}

// Prints one decoded character: a combining mark joins an existing cell, while others take one or
// two cells through print.
void Teletype::put_glyph(char32_t ch)
{
    int col, row;
    screen_get_cursor(col, row);
    const int columns = glyph_columns(ch);
    if (columns == 0) {
        // Over the character before the cursor (where a pending wrap still stands).
        int at = wrap_pending_ ? col : col - 1;
        // In the right half of a wide character, step to the left half, which holds the glyph.
        if (at > 0 && screen_get(at, row).glyph == cell_wide_tail)
            --at;
        if (at < 0)
            return;
        Cell base = screen_get(at, row);
        // A cell holds one mark, so a second is dropped. A cell shown by its byte first gets the
        // matching glyph for the mark to stand on.
        if (base.mark == 0) {
            if (base.glyph == 0)
                base.glyph = codepage_entry(base.ch).glyph;
            base.mark = ch;
            screen_put(at, row, base);
        }
        return;
    }
    const uint8_t byte = codepage_map(ch);
    // A glyph of 0 means the code page has the character and the byte suffices. Others keep their
    // look-alike byte beside the glyph, with unprintable ones replaced.
    const char32_t glyph = codepage_entry(byte).glyph == ch ? 0 : glyph_printable(ch) ? ch : replacement_char;
    const Cell cell{byte, attribute(), glyph};
    if (columns == 1) {
        print(cell);
        return;
    }
    // Both halves of a wide character on one line.
    if (!wrap_pending_ && col == screen_cols() - 1)
        print(Cell{' ', attribute()});
    // With a wrap pending, the first print moves to the new line and the tail follows it there.
    print(cell);
    print(Cell{' ', attribute(), cell_wide_tail});
}

void Teletype::line_feed()
{
    int col, row;
    screen_get_cursor(col, row);
    if (row + 1 < screen_rows()) {
        screen_set_cursor(col, row + 1);
        return;
    }
    // On the last row the text moves up instead of the cursor moving down, and the freed line
    // takes the current colours.
    screen_scroll(0, 0, screen_cols() - 1, screen_rows() - 1, true, Cell{' ', attribute()});
}

// Carries out a finished sequence from its final letter and the text in params_. An unknown letter
// draws nothing and moves nothing.
void Teletype::escape(char final)
{
    const std::vector<int> p = numbers(params_);
    int col, row;
    screen_get_cursor(col, row);
    const int cols = screen_cols(), rows = screen_rows();
    const int n = count_or_one(p);
    const uint8_t attr = attribute();
    // A colour change moves nothing, so it may stand between a full line and its next character
    // without losing the wrap.
    if (final != 'm')
        wrap_pending_ = false;
    switch (final) {
    case 'm':
        select_graphic();
        break;
    case 'H':
    case 'f':
        // Parameters are row then column, counted from 1: "5;10" goes to column 9, row 4. Missing
        // or zero ones count as 1, and screen_set_cursor clamps those beyond the edge.
        screen_set_cursor((p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1, (p[0] > 0 ? p[0] : 1) - 1);
        break;
    case 'A':
        screen_set_cursor(col, std::max(row - n, 0));
        break;
    case 'B':
        screen_set_cursor(col, std::min(row + n, rows - 1));
        break;
    case 'C':
        screen_set_cursor(std::min(col + n, cols - 1), row);
        break;
    case 'D':
        screen_set_cursor(std::max(col - n, 0), row);
        break;
    case 's':
        saved_col_ = col;
        saved_row_ = row;
        break;
    case 'u':
        // The screen may have shrunk since the save; the clamp in screen_set_cursor covers that.
        screen_set_cursor(saved_col_, saved_row_);
        break;
    case 'J': {
        // 0 or missing clears from the cursor to the end, 1 from the start through the cursor, and
        // other values clear everything and home the cursor.
        const int how = p[0] < 0 ? 0 : p[0];
        if (how == 0) {
            fill(col, row, cols - col, attr);
            for (int r = row + 1; r < rows; ++r)
                fill(0, r, cols, attr);
        } else if (how == 1) {
            for (int r = 0; r < row; ++r)
                fill(0, r, cols, attr);
            fill(0, row, col + 1, attr);
        } else {
            for (int r = 0; r < rows; ++r)
                fill(0, r, cols, attr);
            screen_set_cursor(0, 0);
        }
        break;
    }
    case 'K': {
        // The same choices as for J, within the cursor's line; the cursor stays put.
        const int how = p[0] < 0 ? 0 : p[0];
        if (how == 0)
            fill(col, row, cols - col, attr);
        else if (how == 1)
            fill(0, row, col + 1, attr);
        else
            fill(0, row, cols, attr);
        break;
    }
    default:
        break;
    }
}

// Applies the parameters from left to right, so later ones build on earlier ones: "0;1;31" resets,
// sets bold, then red, and attribute gives 0x0C.
void Teletype::select_graphic()
{
    for (int v : numbers(params_)) {
        // A missing parameter means 0, so a bare "ESC [m" resets.
        if (v < 0)
            v = 0;
        if (v == 0) {
            fg_ = 7, bg_ = 0;
            bold_ = blink_ = reverse_ = conceal_ = false;
        } else if (v == 1) {
            bold_ = true;
        } else if (v == 22) {
            bold_ = false;
        } else if (v == 5 || v == 6) {
            blink_ = true;
        } else if (v == 25) {
            blink_ = false;
        } else if (v == 7) {
            reverse_ = true;
        } else if (v == 27) {
            reverse_ = false;
        } else if (v == 8) {
            conceal_ = true;
        } else if (v == 28) {
            conceal_ = false;
        } else if (v >= 30 && v <= 37) {
            fg_ = ansi_pc[v - 30];
        } else if (v == 39) {
            fg_ = 7;
        } else if (v >= 40 && v <= 47) {
            bg_ = ansi_pc[v - 40];
        } else if (v == 49) {
            bg_ = 0;
        } else if (v >= 90 && v <= 97) {
            // Bright colours are the plain ones plus bold: 91 gives red 4, which attribute turns
            // into 12.
            fg_ = ansi_pc[v - 90];
            bold_ = true;
        } else if (v >= 100 && v <= 107) {
            // The background has no bright bit, since bit 7 is blink; 101 gives the same red as
            // 41.
            bg_ = ansi_pc[v - 100];
        }
    }
}
