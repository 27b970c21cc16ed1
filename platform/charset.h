#pragma once
// Character sets through the C library: texts converted between a named set (an iconv
// name) and UTF-8, the screen columns a character takes, and the ASCII look-alike of a
// character. Safe to call from any thread.
#include <string>
#include <string_view>

// Decodes bytes of the set into UTF-8; a byte the set does not define becomes U+FFFD.
// False, leaving utf8 empty, when the C library does not know the set.
bool charset_decode(std::string_view bytes, const char* set, std::string& utf8);
// Encodes UTF-8 into the set; a character the set lacks becomes its transliteration
// ("EUR" for the euro sign), or "?" when it has none. False when the set is unknown.
bool charset_encode(std::string_view utf8, const char* set, std::string& bytes);

// A UTF-8 text with every letter in one case, as the C library's towupper and towlower
// fold it under Unicode rules: "МИР" and "мир" both give "мир". A text compared in this
// form matches without regard to case in any script.
std::string utf8_fold_case(std::string_view utf8);

// The screen columns of a character: 2 for wide ones (CJK, most emoji), 0 for combining
// marks, 1 for everything else (control characters show their PC glyphs).
int glyph_columns(char32_t ch);
// True when a terminal can show ch as a glyph (not a control character like U+0085).
bool glyph_printable(char32_t ch);
// The screen columns of a UTF-8 text.
size_t utf8_columns(std::string_view text);
// The UTF-8 text cut to at most columns screen columns on a character boundary (a
// combining mark stays with its letter, a wide character that would be split is left
// out) and, with pad, filled with blanks to exactly that width: printf's "%-17.17s" in
// columns.
std::string utf8_fit(std::string_view text, size_t columns, bool pad);
// A close ASCII character for ch ('c' for c with caron, '-' for a dash), or 0 for none.
char ascii_lookalike(char32_t ch);
