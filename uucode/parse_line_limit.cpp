#include "uucode/b7e.h"

#include <charconv>

long parse_line_limit(std::string_view arg)
{
    // The argument is the limit with a minus sign in front: read it as a signed number and
    // negate it. Anything but digits after the sign is no limit at all.
    long value = 0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data(), end, value);
    if (ec != std::errc() || ptr != end || value >= 0)
        return 0;
    return -value;
}
