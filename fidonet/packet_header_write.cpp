/*
 * Encodes a packet header at fixed offsets, with the zones stored twice so that plain type 2
 * readers find them too.
 */
#include "fidonet/packet.h"

#include <cstring>

std::array<unsigned char, packet_header_size> packet_header_write(const PacketHeader& h)
{
    constexpr uint16_t capability = 0x0001;  // type 2+
    // Zeroed, so a short password is padded with NULs and the last four bytes stay 0.
    std::array<unsigned char, packet_header_size> b{};
    put16(&b[0], h.orig_node);
    put16(&b[2], h.dest_node);
    put16(&b[4], h.year);
    put16(&b[6], h.month);
    put16(&b[8], h.day);
    put16(&b[10], h.hour);
    put16(&b[12], h.minute);
    put16(&b[14], h.second);
    put16(&b[16], 0);  // baud
    put16(&b[18], 2);  // packet type
    put16(&b[20], h.orig_net);
    put16(&b[22], h.dest_net);
    b[24] = packet_product_code;
    b[25] = packet_version_major;
    // A longer password is cut at 8 bytes, or it would run into the zones.
    std::memcpy(&b[26], h.password.data(), std::min<size_t>(h.password.size(), 8));
    put16(&b[34], h.orig_zone);
    put16(&b[36], h.dest_zone);
    put16(&b[38], h.orig_point != 0 ? h.orig_net : 0);  // AuxNet
    // 0x0001 becomes 0x0100, which the reader swaps back to compare.
    put16(&b[40], static_cast<uint16_t>((capability >> 8) | (capability << 8)));
    b[42] = 0;  // product code, high byte
    b[43] = packet_version_minor;
    put16(&b[44], capability);
    put16(&b[46], h.orig_zone);
    put16(&b[48], h.dest_zone);
    put16(&b[50], h.orig_point);
    put16(&b[52], h.dest_point);
    return b;
}
