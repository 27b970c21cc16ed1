#include "platform/screen.h"

#include "platform/charset.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

int screen_put_utf8(int col, int row, std::string_view text, uint8_t attr, int max_cols)
{
    ScreenLock lock;
    int used = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t ch = utf8_next(text, i);
        const int columns = glyph_columns(ch);
        if (columns == 0) {
            // Over the character before it, where that one has no mark yet; a mark
            // at the start of the text has nothing to stand on and is dropped.
            if (used == 0)
                continue;
            int at = col + used - 1;
            if (screen_get(at, row).glyph == cell_wide_tail && used >= 2)
                --at;  // over the left half of a wide character
            Cell base = screen_get(at, row);
            if (base.mark == 0) {
                if (base.glyph == 0)
                    base.glyph = codepage_entry(base.ch).glyph;
                base.mark = ch;
                screen_put(at, row, base);
            }
            continue;
        }
        if (used + columns > max_cols)
            break;
        if (ch < 0x80) {
            screen_put(col + used, row, Cell{static_cast<uint8_t>(ch), attr});
        } else {
            const uint8_t byte = codepage_map(ch);
            const bool own = codepage_entry(byte).glyph == ch;
            // A control character of the set (U+0080 .. U+009F) would upset the terminal.
            const char32_t glyph = own ? 0 : glyph_printable(ch) ? ch : replacement_char;
            screen_put(col + used, row, Cell{byte, attr, glyph});
            if (columns == 2)
                screen_put(col + used + 1, row, Cell{' ', attr, cell_wide_tail});
        }
        used += columns;
    }
    return used;
}
