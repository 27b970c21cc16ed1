#include "reader/format_steps.h"

#include <algorithm>

int quote_width(std::string_view rest, size_t prefix_length)
{
    if (!rest.empty() && rest[0] == '\x01')
        return 80;
    const size_t quote = rest.substr(0, 6).find('>');
    if (quote == std::string_view::npos)
        return 67;
    // A line quoted already keeps its own marks; only a mark near the start leaves room
    // for the prefix as well.
    const int width = 80 - static_cast<int>(quote < 3 ? prefix_length : 0);
    return std::clamp(width, 67, 80);
}
