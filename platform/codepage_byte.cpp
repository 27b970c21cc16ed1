#include "platform/codepage.h"

int codepage_byte(char32_t ch)
{
    if (ch < 0x80)
        return static_cast<int>(ch);
    // Upper half first: a typed letter should land on its national character, never on
    // one of the PC glyphs of the control range that happens to share the code point.
    for (int b = 0x80; b < 0x100; ++b)
        if (codepage_entry(static_cast<uint8_t>(b)).glyph == ch)
            return b;
    for (int b = 1; b < 0x20; ++b)
        if (codepage_entry(static_cast<uint8_t>(b)).glyph == ch)
            return b;
    return -1;
}
