/*
 * Finds the first control line that names a character set and returns it ending in a carriage
 * return, or an empty string.
 */
#include "reader/format_steps.h"

#include "core/text_clean.h"

std::string charset_kludge_line(std::string_view text)
{
    // Walks line by line; a last line without a carriage return is still examined.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\r', at);
        const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!line.empty() && line[0] == '\x01') {
            for (std::string_view keyword : {"CHRS:", "CHARSET:", "CODEPAGE:"})
                if (line.size() > keyword.size() && text_equal_any_case(line.substr(1, keyword.size()), keyword))
                    return std::string(line) + '\r';
        }
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return {};
}
