/*
 * Lays a NodeRecord out as the 128 bytes that node_record_decode reads; raw needs room for them
 * all.
 */
#include "nodelist/node_record.h"

#include "nodelist/userindex/little_endian.h"

#include <algorithm>

void node_record_encode(const NodeRecord& r, unsigned char* raw)
{
    put_le16(raw + 0, r.net);
    put_le16(raw + 2, r.node);
    put_le16(raw + 4, r.cost_to_user);
    std::copy(r.name.begin(), r.name.end(), raw + 6);
    std::copy(r.phone.begin(), r.phone.end(), raw + 40);
    std::copy(r.city.begin(), r.city.end(), raw + 80);
    std::copy(r.password.begin(), r.password.end(), raw + 110);
    // The cast keeps the bits: a cost of -1 is stored as 0xFFFF and decodes to -1 again.
    put_le16(raw + 118, static_cast<uint16_t>(r.cost));
    put_le16(raw + 120, r.hub);
    raw[122] = r.rate;
    raw[123] = r.modem;
    put_le16(raw + 124, r.flags);
    put_le16(raw + 126, r.reserved);
}
