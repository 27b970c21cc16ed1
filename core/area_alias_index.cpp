/*
 * Looks a name up in config.aliases ignoring case; the first match wins and entries after the
 * 254th are not seen.
 */
#include "core/areas.h"

#include "core/config.h"
#include "core/text_clean.h"

#include <algorithm>

uint8_t area_alias_index(std::string_view name)
{
    const size_t count = std::min<size_t>(config.aliases.size(), 254);
    for (size_t i = 0; i < count; ++i)
        if (text_equal_any_case(config.aliases[i], name))
            return static_cast<uint8_t>(i + 1);
    return 0;
}
