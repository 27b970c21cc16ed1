/*
 * Cuts the SEEN-BY lines after the last origin line out of a message text, keeping a PATH line
 * found behind them.
 */
#include "reader/message_display.h"

#include "core/text_search.h"

void strip_seen_by(std::string& text)
{
    constexpr std::string_view origin = "\r * Origin:";
    size_t last = std::string::npos;
    for (size_t at = text.find(origin); at != std::string::npos; at = text.find(origin, at + 1))
        last = at;
    // Without an origin line the text stays as it is.
    if (last == std::string::npos)
        return;
    const std::string_view after = std::string_view(text).substr(last);
    size_t path = text_search(false, after, "\r\x01PATH:");
    size_t seen = text_search(false, after, "\rSEEN-BY:");
    if (seen == text_search_none)
        seen = text_search(false, after, "\r\x01SEEN-BY:");
    if (seen == text_search_none)
        return;
    // Positions of the lines themselves, just after their CR.
    const size_t seen_line = last + seen + 1;
    // The cut runs from the SEEN-BY line up to the PATH line; when no PATH was found behind it,
    // everything after the CR goes.
    if (path != text_search_none && last + path + 1 > seen_line)
        text.erase(seen_line, last + path + 1 - seen_line);
    else
        text.resize(seen_line);
}
