/*
 * Decodes a packet header from fixed offsets, deciding between layouts by the capability word. The
 * caller must supply the whole header, as no length is checked.
 */
#include "fidonet/packet.h"

PacketHeader packet_header_read(const unsigned char* b)
{
    PacketHeader h;
    h.orig_node = get16(b + 0);
    h.dest_node = get16(b + 2);
    h.year = get16(b + 4);
    h.month = get16(b + 6);
    h.day = get16(b + 8);
    h.hour = get16(b + 10);
    h.minute = get16(b + 12);
    h.second = get16(b + 14);
    h.orig_net = get16(b + 20);
    h.dest_net = get16(b + 22);
    // Eight characters fill the field and leave no NUL.
    for (int i = 26; i < 34 && b[i]; ++i)
        h.password.push_back(static_cast<char>(b[i]));
    h.orig_zone = get16(b + 46) ? get16(b + 46) : get16(b + 34);
    h.dest_zone = get16(b + 48) ? get16(b + 48) : get16(b + 36);
    h.orig_point = get16(b + 50);
    h.dest_point = get16(b + 52);
    const uint16_t capability = get16(b + 44);
    const uint16_t copy = get16(b + 40);
    // A capability of 0x0001 needs a copy of 0x0100.
    h.type2plus = (capability & 1) && capability == static_cast<uint16_t>((copy >> 8) | (copy << 8));
    if (h.type2plus) {
        // A point's packet names its net in AuxNet.
        if (h.orig_net == 0xffff && h.orig_point != 0)
            h.orig_net = get16(b + 38);
    } else {
        // These bytes overlap AuxNet and both capability words, so they are text only without type
        // 2+.
        for (int i = 38; i < 46 && b[i]; ++i)
            h.domain.push_back(static_cast<char>(b[i]));
    }
    return h;
}
