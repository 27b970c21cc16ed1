/*
 * Turns typed text into an area number, trying it as a number first and then as a name.
 */
#include "reader/selection.h"

#include "core/text_clean.h"

#include <cstdint>

uint16_t area_text_number(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    const int64_t value = text_atoi(text);
    // Zero without a leading 0 means no number was read: "Main" is looked up, while "0" stays 0.
    if (value == 0 && !text.starts_with('0'))
        return area_find_by_name(text);
    // A number outside 1..65535 names no area; the callers refuse it like 0.
    return value > 0 && value <= UINT16_MAX ? static_cast<uint16_t>(value) : 0;
}
