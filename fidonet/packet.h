#pragma once
// The FidoNet packet: a 58-byte type 2+ header (FSC-0048), packed messages one after the
// other (FTS-0001), and two zero bytes at the end. Every word is little-endian and
// unsigned.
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
// The product code of programs without one of their own, and this program's version.
inline constexpr uint8_t packet_product_code = 0xfe;
inline constexpr uint8_t packet_version_major = 1, packet_version_minor = 20;
// The attribute bits a packed message keeps (FTS-0001): Private, Crash, File, FReq,
// the receipt and audit requests and Update Rq. The rest only mean something on the
// system that holds the message.
inline constexpr uint16_t packed_attr_kept = attr_private | attr_crash | attr_file | attr_freq | attr_rreq |
                                             attr_receipt | attr_audit_rq | attr_update_rq;

struct PacketHeader {
    uint16_t orig_zone = 0, orig_net = 0, orig_node = 0, orig_point = 0;
    uint16_t dest_zone = 0, dest_net = 0, dest_node = 0, dest_point = 0;
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string password;  // at most 8 characters
    // Read only: whether the header is a valid 2+ one, and otherwise the text at offset 38
    // (up to 8 characters), where the board's own mail processor writes a domain.
    bool type2plus = false;
    std::string domain;
};

// The 58 bytes of a type 2+ header: zones at 34/36 and 46/48, points at 50/52, the
// capability word at 44 with its byte-swapped copy at 40, the month counted from 0. A
// point's packet carries its net both as the origin net and at 38 (AuxNet): readers that
// take the net from AuxNet find it there, and those that do not (ifmail) see no net -1.
std::array<unsigned char, packet_header_size> packet_header_write(const PacketHeader& header);

// The fields of a packet header read back: type 2+ (the capability word confirmed by its
// copy; a point's origin net of -1 taken from AuxNet), the board's own layout (zones and points at 46-53, a domain at 38) and plain
// type 2 (zones at 34/36 only). A zone missing from 46/48 is taken from 34/36.
PacketHeader packet_header_read(const unsigned char* bytes);

// One packed message as export writes it: the 34 fixed bytes (the header's cost, its
// attribute word without the bits that stay on this system), the names and subject of
// header, "AREA: " + area_tag + CR when the tag is not empty, then text; no NUL after
// the text (the caller writes it with the terminator).
std::string packed_message_write(const MsgHeader& header, std::string_view area_tag, std::string_view text);

inline uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>(v >> 8);
}
