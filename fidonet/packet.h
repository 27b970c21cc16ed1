#pragma once
// The type-2 FidoNet packet: a 58-byte header (the 2+ zone and point fields at 46-53),
// packed messages one after the other, and two zero bytes at the end. Every word is
// little-endian and unsigned.
#include "base/msg_header.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t packet_header_size = 58;
// The fixed part of a packed message, up to its date field's end.
inline constexpr size_t packed_fixed_size = 34;
// Header and terminator only: a packet no longer than this holds no message.
inline constexpr int64_t packet_empty_size = 60;

struct PacketHeader {
    uint16_t orig_zone = 0, orig_net = 0, orig_node = 0, orig_point = 0;
    uint16_t dest_zone = 0, dest_net = 0, dest_node = 0, dest_point = 0;
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string domain;  // at most 8 characters are written
};

// The 58 bytes of a packet header. The zones go into both the type-2 (34, 36) and the 2+
// fields (46, 48); the month is counted from 0.
std::array<unsigned char, packet_header_size> packet_header_write(const PacketHeader& header);

// The fields of a packet header read back; a zone missing from the 2+ fields is taken
// from the type-2 ones. The domain is the text at offset 38 (up to 8 characters).
PacketHeader packet_header_read(const unsigned char* bytes);

// One packed message as export writes it: the 34 fixed bytes (cost = the size of what
// follows them), the names and subject of header, "AREA: " + area_tag + CR when the
// tag is not empty, then text; no NUL after the text (the caller writes it with the
// terminator).
std::string packed_message_write(const MsgHeader& header, std::string_view area_tag, std::string_view text);

inline uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>(v >> 8);
}
