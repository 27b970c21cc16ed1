/*
 * Converts UTF-8 to the codepage, one byte for each character kept.
 */
#include "platform/utf8.h"

#include "platform/charset.h"
#include "platform/codepage.h"

std::string utf8_to_codepage(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t ch = utf8_next(text, i);
        // Characters without width are dropped, as a byte would occupy a column; ASCII skips the
        // test.
        if (ch >= 0x80 && glyph_columns(ch) == 0)
            continue;
        out += static_cast<char>(codepage_map(ch));
    }
    return out;
}
