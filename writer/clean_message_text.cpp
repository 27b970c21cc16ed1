/*
 * Prepares message text for storing in two separate steps. clean_message_text() turns line ends
 * into CR and drops or replaces some control characters, keeping 0x8D where it can be part of a
 * multi-byte character. neutralise_tear_origin() looks for lines that begin after a CR, so text
 * with lone LF line ends must be cleaned first.
 */
#include "writer/compose.h"

#include <strings.h>

namespace {

// Well-formed UTF-8 with at least one multi-byte character.
bool is_utf8(const std::string& t)
{
    bool multi = false;
    for (size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        // n is the number of bytes due after the lead byte, 9 for a byte that cannot lead; E2
        // gives 2.
        size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        // C0 and C1 could only encode characters that fit in one byte; a sequence cut off by the
        // end of the text fails as well.
        if (n == 9 || (n == 1 && c < 0xC2) || (n > 0 && i + n >= t.size()))
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80)
                return false;
        multi = multi || n > 0;
        i += n + 1;
    }
    return multi;
}

// A CHRS kludge naming a multi-byte character set (UTF-8, UTF-16 ...).
bool multibyte_chrs(const std::string& t)
{
    for (size_t at = t.find("\x01" "CHRS:"); at != std::string::npos; at = t.find("\x01" "CHRS:", at + 1)) {
        size_t v = at + 6;
        while (v < t.size() && t[v] == ' ')
            ++v;
        if (t.size() - v >= 3 && strncasecmp(t.c_str() + v, "UTF", 3) == 0)
            return true;
    }
    return false;
}

// Searching on from at + 1 lets the CR that ends one match start the next, as in "\r---\r---\r".
void replace_third(std::string& text, const std::string& pattern, char with)
{
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1))
        text[at + 2] = with;
}

}  // namespace

void clean_message_text(std::string& text)
{
    // Decided on the whole text before copying: in UTF-8, C4 8D is one letter, and dropping the 8D
    // would break it.
    const bool keep_8d = is_utf8(text) || multibyte_chrs(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\n':
            // A lone LF (a Linux editor's line end) ends the line; after CR it is dropped.
            if (i == 0 || text[i - 1] != '\r')
                out += '\r';
            break;
        case '\x1A':
            break;
        case '\t':
            out += ' ';
            break;
        case '\x8D':
            if (keep_8d)
                out += c;
            break;
        case '\0':
            break;
        default:
            out += c;
            break;
        }
    }
    text = std::move(out);
}

void neutralise_tear_origin(std::string& text)
{
    replace_third(text, "\r * Origin: ", '@');
    replace_third(text, "\r---\r", '=');
    replace_third(text, "\r--- ", '=');
}
