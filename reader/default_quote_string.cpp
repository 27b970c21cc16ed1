/*
 * Builds a quote prefix from initials: "John Smith" gives " JS> ", an empty name " > ".
 */
#include "reader/format_message.h"

std::string default_quote_string(std::string_view from)
{
    std::string prefix = " ";
    if (!from.empty()) {
        prefix += from.front();
        const size_t blank = from.find(' ');
        if (blank != std::string_view::npos && blank + 1 < from.size() && from[blank + 1] != ' ')
            prefix += from[blank + 1];
    }
    return prefix + "> ";
}
