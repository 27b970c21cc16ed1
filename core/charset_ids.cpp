/*
 * Resolves character set names to entries of one fixed table and converts text between those sets
 * and UTF-8. The lookups by screen or code page number build a name and go through charset_find,
 * which replaces an alias before it searches the table. Conversion takes the first way that fits:
 * UTF-8 clean-up for a multibyte set, the program's own code page table, and otherwise the C
 * library, with a special case for decoding LATIN-1. Entries are handed out as pointers into the
 * table, and charset_holds_8d recognises them by address.
 */
#include "core/charset_ids.h"

#include "platform/charset.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

#include <array>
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

// Maps another spelling to the id of an entry in known; an id missing there makes the lookup fail.
struct Alias {
    const char* name;
    const char* id;
};

const Alias aliases[] = {
    {"UTF8", "UTF-8"},         {"IBMPC", "CP437"},          {"+7_FIDO", "CP866"},
    {"ISO-8859-1", "LATIN-1"}, {"ISO-8859-2", "LATIN-2"},   {"ISO-8859-9", "LATIN-5"},
    {"ISO-8859-15", "LATIN-9"}, {"LATIN1", "LATIN-1"},      {"US-ASCII", "ASCII"},
    {"WINDOWS-1251", "CP1251"}, {"WINDOWS-1252", "CP1252"}, {"KOI8", "KOI8-R"},
};

// Only a is raised to upper case, so the names in both tables must be written in capitals. Both
// texts must end together, so "CP43" does not match "CP437".
bool same(std::string_view a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i]))
            return false;
    return i == a.size() && !b[i];
}

// CP1252's characters at 0x80-0x9F; 0 where it has none.
constexpr char32_t cp1252_c1[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes a byte as two hex digits in angle brackets, 0x8D as "<8D>". The value must be below 256,
// or the first digit is read past the end of hex.
void append_visible_code(std::string& utf8, unsigned byte)
{
    static const char hex[] = "0123456789ABCDEF";
    utf8 += '<';
    utf8 += hex[byte >> 4];
    utf8 += hex[byte & 15];
    utf8 += '>';
}

// A single-byte text through the C library, with the C1 control codes it decodes to
// (U+0080-U+009F, the ISO sets' bytes 0x80-0x9F) made visible.
bool decode_single_byte(std::string_view bytes, const CharsetId& set, std::string& utf8)
{
    // Decoded into a string of its own, so that a failure leaves utf8 untouched.
    std::string decoded;
    if (!charset_decode(bytes, set.iconv, decoded))
        return false;
    utf8.clear();
    utf8.reserve(decoded.size());
    for (size_t i = 0; i < decoded.size();) {
        const size_t at = i;
        const char32_t ch = utf8_next(decoded, i);
        if (ch >= 0x80 && ch < 0xA0)
            append_visible_code(utf8, static_cast<unsigned>(ch));
        else
            utf8.append(decoded, at, i - at);
    }
    return true;
}

// Bytes 0x80-0x9F are read as CP1252, since LATIN-1 has only control codes there: 0x93 becomes
// U+201C, while 0x81, which has no character, becomes "<81>". All other bytes equal their code
// points.
bool decode_latin1(std::string_view bytes, std::string& utf8)
{
    utf8.clear();
    utf8.reserve(bytes.size() + bytes.size() / 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0 && !cp1252_c1[b - 0x80])
            append_visible_code(utf8, b);
        else
            utf8_append(utf8, b >= 0x80 && b < 0xA0 ? cp1252_c1[b - 0x80] : char32_t{b});
    }
    return true;
}

}  // namespace

const CharsetId* charset_of_screen()
{
    const int active = codepage_get();
    // Code page 0 counts as 437. A page without an entry in known gives nullptr.
    return charset_find("CP" + std::to_string(active == 0 ? 437 : active));
}

// Tells whether byte 0x8D stands for a printable character in the set, or may be part of one in a
// multibyte set.
bool charset_holds_8d(const CharsetId& set)
{
    constexpr size_t count = sizeof known / sizeof known[0];
    // Decoded once per set: the answer is asked for every message tossed and saved.
    static const auto holds = [] {
        // Runs parallel to known. Entries start as false, which is the answer for seven-bit sets
        // and for a byte that does not decode.
        std::array<bool, count> out{};
        for (size_t k = 0; k < count; ++k) {
            const CharsetId& s = known[k];
            std::string one;
            if (s.multibyte)
                out[k] = true;
            else if (const CodepageEntry* table = s.codepage ? codepage_table(s.codepage) : nullptr)
                out[k] = table[0x8D].glyph >= 0xA0;
            else if (!s.seven_bit && charset_decode("\x8d", s.iconv, one)) {
                size_t i = 0;
                const char32_t ch = utf8_next(one, i);
                // A value below 0xA0 is a control code here, not text, and the replacement
                // character means that nothing was decoded.
                out[k] = ch >= 0xA0 && ch != replacement_char && glyph_printable(ch);
            }
        }
        return out;
    }();
    // Compared by address: a copy of an entry is not recognised and gets only its multibyte flag
    // as the answer.
    for (size_t k = 0; k < count; ++k)
        if (&known[k] == &set)
            return holds[k];
    return set.multibyte;
}

const CharsetId* charset_find(std::string_view id)
{
    // The loop goes on after a hit with the new id, so no id may also be the name of a later
    // alias. "ibmpc" becomes "CP437" here and is then found in known.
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
    // Digits only, so signs and blanks are refused. Leading zeros are not removed: "0437" looks
    // for "CP0437" and finds nothing.
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return nullptr;
    // These two Windows code page numbers have entries whose ids are not "CP" and the number.
    if (number == "65001")
        return charset_find("UTF-8");
    if (number == "28591")
        return charset_find("LATIN-1");
    return charset_find("CP" + std::string(number));
}

// The bytes must not be a view of utf8 itself, which some branches clear before they read. Only
// the C library branch can fail.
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
            // Bytes below 0x80 pass unchanged, control codes included; the table's glyphs for them
            // are not used.
            utf8_append(utf8, b < 0x80 ? char32_t{b} : table[b].glyph);
        }
        return true;
    }
    // Must come before the general branch, which would show bytes 0x80-0x9F as codes instead of
    // CP1252 characters.
    if (std::string_view(set.id) == "LATIN-1")
        return decode_latin1(bytes, utf8);
    return decode_single_byte(bytes, set, utf8);
}

bool charset_from_utf8(std::string_view utf8, const CharsetId& set, std::string& bytes)
{
    if (set.multibyte) {
        bytes = utf8_sanitise(utf8);
        return true;
    }
    if (const CodepageEntry* table = set.codepage ? codepage_table(set.codepage) : nullptr) {
        bytes.clear();
        for (size_t i = 0; i < utf8.size();) {
            const char32_t ch = utf8_next(utf8, i);
            int byte = ch < 0x80 ? static_cast<int>(ch) : -1;
            // Searches the upper half backwards from the character to its byte; the loop stops at
            // the first match, so the lowest byte wins if a glyph occurs twice. ASCII has its byte
            // already and skips the search.
            for (int b = 0x80; b < 0x100 && byte < 0; ++b)
                if (table[b].glyph == ch)
                    byte = b;
            if (byte < 0) {
                // A character the page lacks becomes a similar ASCII one or a question mark, so
                // this branch loses detail but does not fail.
                const char look = ascii_lookalike(ch);
                byte = look ? look : '?';
            }
            bytes += static_cast<char>(byte);
        }
        return true;
    }
    // The only way here that can report failure, so callers must check the result.
    return charset_encode(utf8, set.iconv, bytes);
}
