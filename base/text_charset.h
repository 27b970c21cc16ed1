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
