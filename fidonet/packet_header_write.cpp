/*
 * Lays out a PacketHeader as the fixed header bytes that packet_header_read takes apart again.
 * Values go in unchecked, so the caller supplies the month already counted from 0.
 */
#include "fidonet/packet.h"

#include <cstring>

std::array<unsigned char, packet_header_size> packet_header_write(const PacketHeader& h)
{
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
    // 24 product code, 25 revision, 26..33 password: zero.
    put16(&b[34], h.orig_zone);
    put16(&b[36], h.dest_zone);
    // A domain of 8 characters fills the field with no NUL, and a shorter one is padded by the
    // zeros b began with.
    std::memcpy(&b[38], h.domain.data(), std::min<size_t>(h.domain.size(), 8));
    put16(&b[46], h.orig_zone);
    put16(&b[48], h.dest_zone);
    put16(&b[50], h.orig_point);
    put16(&b[52], h.dest_point);
    return b;
}
