#pragma once
// Code pages 437 (the default), 850, 860, 863 and 865: each byte's Unicode glyph for the
// display, and typed characters back to bytes. Code page 0 means 437.
#include <cstdint>

// One byte of a code page: its glyph, a close ASCII look-alike, and the ncurses
// line-drawing letter (0 = none) used outside a UTF-8 locale.
struct CodepageEntry {
    char32_t glyph;
    char ascii;
    char acs;
};

// The table of a code page, or null when the code page is not one of the five.
const CodepageEntry* codepage_table(int codepage);

// Makes a code page the active one (the screen is redrawn with its glyphs). Returns false,
// changing nothing, for a code page that is not one of the five.
bool codepage_set(int codepage);
// The active code page as it was set (0 stays 0).
int codepage_get();
// The entry of a byte in the active code page.
const CodepageEntry& codepage_entry(uint8_t byte);
// The byte of a typed character in the active code page, or -1 when it has none.
int codepage_byte(char32_t ch);
// The byte of the active code page that shows ch: its own, else a close ASCII look-alike,
// else "?".
uint8_t codepage_map(char32_t ch);
