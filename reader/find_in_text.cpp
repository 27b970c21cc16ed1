#include "reader/message_display.h"

#include "core/text_search.h"

#include <algorithm>
#include <cstring>

size_t find_in_text(size_t limit, std::string_view needle, std::string_view text)
{
    needle = needle.substr(0, std::min(limit, text_search_max_pattern));
    // The needles are kludges, which hold ^A, a byte plain text hardly ever has: every ^A
    // of the text is a candidate, found with memchr and compared in place. A search runs
    // this over every text it reads, where a pass of the skip table over the whole text
    // would cost as much as the search for the user's words.
    const size_t anchor = needle.find('\x01');
    if (anchor == std::string_view::npos)
        return text_search(false, text, needle);
    if (needle.size() > text.size())
        return std::string_view::npos;
    const char* const base = text.data();
    // The ^A of a match lies from anchor to the last start (text.size() - needle.size())
    // plus anchor.
    const char* const end = base + (text.size() - needle.size()) + anchor + 1;
    for (const char* p = base + anchor; p < end;) {
        const void* hit = std::memchr(p, '\x01', static_cast<size_t>(end - p));
        if (!hit)
            break;
        const char* at = static_cast<const char*>(hit);
        const size_t start = static_cast<size_t>(at - base) - anchor;
        if (std::memcmp(base + start, needle.data(), needle.size()) == 0)
            return start;
        p = at + 1;
    }
    return std::string_view::npos;
}
