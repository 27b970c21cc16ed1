/*
 * Turns an address text into its 1-based place in config.addresses, or 0 for no match. The text is
 * eaten from the left, and parts that are left out count as 0, so "2:280/5" matches only an entry
 * with point 0.
 */
#include "core/areas.h"

#include "core/config.h"
#include "core/text_clean.h"

#include <algorithm>

namespace {

// The number at text, and text moved past the next separator (or to its end).
uint16_t next_part(std::string_view& text, char separator)
{
    const uint16_t value = static_cast<uint16_t>(text_atoi(text));
    const size_t cut = text.find(separator);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    return value;
}

}  // namespace

uint8_t area_address_index(std::string_view text)
{
    const uint16_t zone = next_part(text, ':');
    const uint16_t net = text.empty() ? 0 : next_part(text, '/');
    const uint16_t node = text.empty() ? 0 : next_part(text, '.');
    const uint16_t point = text.empty() ? 0 : static_cast<uint16_t>(text_atoi(text));
    // The cap keeps i + 1 within the 8-bit result; entries after the 254th are not found.
    const size_t count = std::min<size_t>(config.addresses.size(), 254);
    for (size_t i = 0; i < count; ++i) {
        const NodeAddress& a = config.addresses[i];
        if (a.zone == zone && a.net == net && a.node == node && a.point == point)
            return static_cast<uint8_t>(i + 1);
    }
    return 0;
}
