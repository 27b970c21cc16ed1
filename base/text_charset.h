#pragma once
// The character set of a stored message text, as its kludge lines declare it.
#include "core/charset_ids.h"

#include <string_view>

// The set the text names in a CHRS kludge (or the older CHARSET) or, without one, in a
// CODEPAGE kludge; null when it names none the program knows.
const CharsetId* text_declared_charset(std::string_view text);
// True when the text declares a multi-byte set or is valid UTF-8 with a multi-byte
// sequence: its bytes are parts of characters, and a byte 0x8D is no soft return ("č"
// is C4 8D in UTF-8). Such a text's bytes are never cleaned.
bool text_is_multibyte(std::string_view text);
// True when the text's bytes 0x8D are characters to keep, not soft returns to remove: its
// declared set holds a character there (CP437, CP850, CP866, UTF-8 ...) or, without a
// declared set, it is valid UTF-8 with a multi-byte sequence.
bool text_keeps_8d(std::string_view text);
