#include "core/charset_outgoing.h"

std::string chrs_kludge_line(const CharsetId& set)
{
    // The literal is split because "\x01C" would be read as one longer hex escape.
    return std::string("\x01" "CHRS: ") + set.id + " " + std::to_string(set.level) + "\r";
}

std::optional<std::string> text_in_charset(std::string_view text, const CharsetId& set, bool written_in_utf8)
{
    std::string utf8(text);
    if (!written_in_utf8) {
        const CharsetId* from = charset_of_screen();
        if (!from || !charset_to_utf8(text, *from, utf8))
            return std::nullopt;
    }
    std::string bytes;
    if (!charset_from_utf8(utf8, set, bytes))
        return std::nullopt;
    return bytes;
}
