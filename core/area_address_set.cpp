/*
 * Sets a record's two address indexes from one address text. The text is split from the left into
 * four numbers, which are looked up among the program's own addresses first and among the uplinks
 * only if that fails.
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

bool same(const NodeAddress& a, uint16_t zone, uint16_t net, uint16_t node, uint16_t point)
{
    return a.zone == zone && a.net == net && a.node == node && a.point == point;
}

// 1 + the position of the first entry that matches, or 0 (the indexes are 8 bits wide).
template <typename List, typename Match>
uint8_t index_of(const List& list, Match match)
{
    const size_t count = std::min<size_t>(list.size(), 254);
    for (size_t i = 0; i < count; ++i)
        if (match(list[i]))
            return static_cast<uint8_t>(i + 1);
    return 0;
}

}  // namespace

void area_address_set(std::string_view text, AreaRecord& record)
{
    const uint16_t zone = next_part(text, ':');
    const uint16_t net = text.empty() ? 0 : next_part(text, '/');
    const uint16_t node = text.empty() ? 0 : next_part(text, '.');
    const uint16_t point = text.empty() ? 0 : static_cast<uint16_t>(text_atoi(text));
    record.address_index =
        index_of(config.addresses, [&](const NodeAddress& a) { return same(a, zone, net, node, point); });
    // Cleared before the early return, so a record used again does not keep an old uplink.
    record.uplink_index = 0;
    if (record.address_index != 0)
        return;
    record.uplink_index =
        index_of(config.uplinks, [&](const Uplink& u) { return same(u.address, zone, net, node, point); });
    // Only the zone counts here: for uplink 2:280/1 and addresses 1:10/1 and 2:5/6, address_index
    // becomes 2. With no address in that zone it stays 0 although uplink_index is set.
    if (record.uplink_index != 0)
        record.address_index = index_of(config.addresses, [&](const NodeAddress& a) { return a.zone == zone; });
}
