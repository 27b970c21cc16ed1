/*
 * Finds the last origin line of a text and copies what follows its last opening parenthesis into
 * address, which stays untouched when the result is false.
 */
#include "reader/command_loop.h"

bool origin_line_address(std::string_view text, std::string& address)
{
    constexpr std::string_view marker = "\r * Origin:";
    size_t last = std::string_view::npos;
    for (size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1))
        last = at;
    if (last == std::string_view::npos)
        return false;
    const size_t start = last + marker.size();
    size_t end = text.find('\r', start);
    if (end == std::string_view::npos) {
        // Without a closing CR the line is taken to end at the last ')' of the text.
        end = text.rfind(')');
        if (end == std::string_view::npos || end < start)
            end = text.size();
    }
    if (end <= start)
        return false;
    // Searching backwards passes over earlier parentheses: "(a) (b)" gives "b".
    const size_t open = text.rfind('(', end - 1);
    if (open == std::string_view::npos || open < start)
        return false;
    const size_t close = text.find_first_of(")\r", open + 1);
    address = std::string(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
    return true;
}
