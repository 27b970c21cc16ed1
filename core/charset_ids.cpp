/*
 * Looks up character sets by name or code page number and converts text between them and UTF-8. A
 * lookup turns an alias into its main identifier, then searches the known sets; the pointer it
 * returns leads into a constant table, so it stays valid and is not freed. Both conversions choose
 * among three ways in the same order: tidying for UTF-8, the program's own table where codepage is
 * not 0 and a table exists, and otherwise the C library.
 */
#include "core/charset_ids.h"

#include "platform/charset.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

#include <cctype>

namespace {

// FTS-5003 identifiers first, then the aliases met in the wild.
const CharsetId known[] = {
    {"UTF-8", 4, "UTF-8", 0, true, false},
    {"CP437", 2, "CP437", 437, false, false},
    {"CP850", 2, "CP850", 850, false, false},
    {"CP852", 2, "CP852", 0, false, false},
    {"CP860", 2, "CP860", 860, false, false},
    {"CP863", 2, "CP863", 863, false, false},
    {"CP865", 2, "CP865", 865, false, false},
    {"CP866", 2, "CP866", 0, false, false},
    {"CP1250", 2, "CP1250", 0, false, false},
    {"CP1251", 2, "CP1251", 0, false, false},
    {"CP1252", 2, "CP1252", 0, false, false},
    {"LATIN-1", 2, "ISO-8859-1", 0, false, false},
    {"LATIN-2", 2, "ISO-8859-2", 0, false, false},
    {"LATIN-5", 2, "ISO-8859-9", 0, false, false},
    {"LATIN-9", 2, "ISO-8859-15", 0, false, false},
    {"ISO-8859-5", 2, "ISO-8859-5", 0, false, false},
    {"ISO-8859-7", 2, "ISO-8859-7", 0, false, false},
    {"KOI8-R", 2, "KOI8-R", 0, false, false},
    {"KOI8-U", 2, "KOI8-U", 0, false, false},
    {"MAC", 2, "MACINTOSH", 0, false, false},
    {"ASCII", 1, "ASCII", 0, false, true},
};

struct Alias {
    const char* name;
    const char* id;
};

// Names here must be upper case, because same() raises only the text it is given, not the table
// entry.
const Alias aliases[] = {
    {"UTF8", "UTF-8"},         {"IBMPC", "CP437"},          {"+7_FIDO", "CP866"},
    {"ISO-8859-1", "LATIN-1"}, {"ISO-8859-2", "LATIN-2"},   {"ISO-8859-9", "LATIN-5"},
    {"ISO-8859-15", "LATIN-9"}, {"LATIN1", "LATIN-1"},      {"US-ASCII", "ASCII"},
    {"WINDOWS-1251", "CP1251"}, {"WINDOWS-1252", "CP1252"}, {"KOI8", "KOI8-R"},
};

// Equal only when both texts end together, so "CP85" does not match "CP850"; b must already be
// upper case.
bool same(std::string_view a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i]))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace

const CharsetId* charset_find(std::string_view id)
{
    // The loop goes on after a hit, so an id that is itself the name of a later alias would be
    // followed as well.
    for (const Alias& a : aliases)
        if (same(id, a.name))
            id = a.id;
    for (const CharsetId& c : known)
        if (same(id, c.id))
            return &c;
    return nullptr;
}

const CharsetId* charset_of_codepage(std::string_view number)
{
    // Digits only, five at most; the text is not reduced to a number, so "866" finds CP866 but
    // "0866" becomes "CP0866" and finds nothing.
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return nullptr;
    // These two numbers have no "CP" entry among the known sets, so they are mapped by hand.
    if (number == "65001")
        return charset_find("UTF-8");
    if (number == "28591")
        return charset_find("LATIN-1");
    return charset_find("CP" + std::string(number));
}

// bytes must not view the string utf8, which the table branch clears before it reads the input.
bool charset_to_utf8(std::string_view bytes, const CharsetId& set, std::string& utf8)
{
    if (set.multibyte) {
        utf8 = utf8_sanitise(bytes);
        return true;
    }
    if (const CodepageEntry* table = set.codepage ? codepage_table(set.codepage) : nullptr) {
        // The program's own tables: the exact PC mapping of the upper half.
        utf8.clear();
        utf8.reserve(bytes.size() + bytes.size() / 2);
        for (char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            // The table is indexed by the whole byte value, so 0x80 is entry 128, not entry 0.
            utf8_append(utf8, b < 0x80 ? char32_t{b} : table[b].glyph);
        }
        return true;
    }
    return charset_decode(bytes, set.iconv, utf8);
}

// As in the other direction, utf8 must not view the output string.
bool charset_from_utf8(std::string_view utf8, const CharsetId& set, std::string& bytes)
{
    if (set.multibyte) {
        bytes = utf8_sanitise(utf8);
        return true;
    }
    if (const CodepageEntry* table = set.codepage ? codepage_table(set.codepage) : nullptr) {
        bytes.clear();
        for (size_t i = 0; i < utf8.size();) {
            // utf8_next moves i past the character it reads, which is why the loop header has no
            // step.
            const char32_t ch = utf8_next(utf8, i);
            // -1 means not found yet; the search of the upper half stops at the first byte whose
            // glyph matches, so the lowest one wins when a glyph occurs twice.
            int byte = ch < 0x80 ? static_cast<int>(ch) : -1;
            for (int b = 0x80; b < 0x100 && byte < 0; ++b)
                if (table[b].glyph == ch)
                    byte = b;
            if (byte < 0) {
                const char look = ascii_lookalike(ch);
                byte = look ? look : '?';
            }
            bytes += static_cast<char>(byte);
        }
        return true;
    }
    return charset_encode(utf8, set.iconv, bytes);
}
