/*
 * Builds a NodeRecord from 128 raw bytes, field by field at fixed offsets, so struct padding does
 * not matter. The offsets must stay equal to those in node_record_encode.
 */
#include "nodelist/node_record.h"

#include "nodelist/userindex/little_endian.h"

#include <algorithm>

NodeRecord node_record_decode(const unsigned char* raw)
{
    NodeRecord r;
    r.net = get_le16(raw + 0);
    r.node = get_le16(raw + 2);
    r.cost_to_user = get_le16(raw + 4);
    // 34 bytes from offset 6 end at 40, where phone starts.
    std::copy_n(raw + 6, r.name.size(), r.name.begin());
    std::copy_n(raw + 40, r.phone.size(), r.phone.begin());
    std::copy_n(raw + 80, r.city.size(), r.city.begin());
    std::copy_n(raw + 110, r.password.size(), r.password.begin());
    r.cost = static_cast<int16_t>(get_le16(raw + 118));
    r.hub = get_le16(raw + 120);
    r.rate = raw[122];
    r.modem = raw[123];
    r.flags = get_le16(raw + 124);
    r.reserved = get_le16(raw + 126);
    return r;
}
