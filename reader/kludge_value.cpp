/*
 * Finds a kludge by ^A and keyword and returns the rest of its line, up to the CR, without outer
 * blanks; a missing kludge gives an empty string.
 */
#include "reader/command_loop.h"

#include "core/text_clean.h"
#include "reader/message_display.h"

std::string kludge_value(std::string_view text, std::string_view keyword, size_t max, size_t skip)
{
    std::string needle = "\x01";
    needle += keyword;
    const size_t at = find_in_text(512, needle, text);
    if (at == std::string_view::npos)
        return std::string();
    const size_t start = at + needle.size() + skip;
    if (start >= text.size())
        return std::string();
    const size_t end = text.find('\r', start);
    std::string value(text.substr(start, end == std::string_view::npos ? end : end - start));
    strip_leading_blanks(value);
    // Cut before the trailing blanks go, so a cut that lands on a blank leaves none behind.
    if (value.size() > max)
        value.resize(max);
    strip_trailing_blanks(value);
    return value;
}
