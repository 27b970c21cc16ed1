#pragma once
// The character sets a FidoNet message names in its CHRS kludge ("^ACHRS: CP866 2") or in
// the older CODEPAGE kludge ("^ACODEPAGE: 866"), and how the program converts them.
#include <string>
#include <string_view>

struct CharsetId {
    const char* id;     // the identifier written in a CHRS kludge
    int level;          // its level, written after it
    const char* iconv;  // the C library's name of the set
    int codepage;       // the program's own table for it (437, 850, 860, 863, 865), else 0
    bool multibyte;     // a character may take more than one byte (UTF-8)
    bool seven_bit;     // ASCII: the same in every code page
};

// The set of an identifier, compared without regard to case, aliases included
// ("IBMPC" is CP437, "ISO-8859-1" is LATIN-1); null when the program does not know it.
const CharsetId* charset_find(std::string_view id);
// The set of a CODEPAGE kludge's number ("866" is CP866); null when unknown.
const CharsetId* charset_of_codepage(std::string_view number);

// The set of the active code page (CP437 while none is set).
const CharsetId* charset_of_screen();

// True when byte 0x8D is a character of the set ("ì" in CP437 and CP850, "Н" in CP866,
// part of characters in UTF-8); false where it is none (LATIN-1, CP1252, ASCII) and so
// can only be the soft return of old software.
bool charset_holds_8d(const CharsetId& set);

// Text of the set decoded into UTF-8 (bytes below 0x80 stay as they are); false when
// the C library cannot convert the set. LATIN-1's bytes 0x80-0x9F are taken as CP1252's
// characters, what writers of such texts meant; a byte that still names no character
// (a control code of an ISO set, a hole of CP1252) is shown as a visible code, "<81>".
bool charset_to_utf8(std::string_view bytes, const CharsetId& set, std::string& utf8);
// UTF-8 encoded into the set: a character the set lacks becomes a transliteration or "?".
bool charset_from_utf8(std::string_view utf8, const CharsetId& set, std::string& bytes);
