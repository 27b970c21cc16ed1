/*
 * Builds the lines that go in front of a packed text, so that its length and its two message links
 * can be read without unpacking it. A line without a value still gets its CR, which keeps the
 * three in fixed places.
 */
#include "base/pack_header.h"

#include "core/text_search.h"

#include <string>

namespace {

std::string kludge_value(std::string_view text, std::string_view kludge)
{
    size_t at = text_search(false, text, kludge);
    if (at == text_search_none)
        return {};
    std::string_view value = text.substr(at + kludge.size());
    // Without a CR the value runs to the end of the text.
    value = value.substr(0, value.find('\r'));
    // Cut before trimming, so leading blanks use up part of the 79 characters.
    value = value.substr(0, 79);
    size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    size_t last = value.find_last_not_of(' ');
    return std::string(value.substr(first, last - first + 1));
}

}  // namespace

std::string pack_header(std::string_view text)
{
    std::string header = std::to_string(text.size() + 1);
    header += '\r';
    header += kludge_value(text, "\x01MSGID:");
    header += '\r';
    header += kludge_value(text, "\x01REPLY:");
    header += '\r';
    return header;
}
