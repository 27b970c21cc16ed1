#pragma once
// The 190-byte message header record of the KDATA files. In memory it is a plain record;
// on disk it is read and written field by field, little-endian.
#include <array>
#include <cstdint>

inline constexpr unsigned msg_header_size = 190;

// attr: the network attribute word.
enum MsgAttr : uint16_t {
    attr_private = 1u << 0,
    attr_crash = 1u << 1,
    attr_read = 1u << 2,
    attr_sent = 1u << 3,
    attr_file = 1u << 4,
    attr_forward = 1u << 5,
    attr_orphan = 1u << 6,
    attr_kill = 1u << 7,
    attr_local = 1u << 8,
    attr_xx1 = 1u << 9,
    attr_xx2 = 1u << 10,
    attr_freq = 1u << 11,
    attr_rreq = 1u << 12,
    attr_receipt = 1u << 13,
    attr_audit_rq = 1u << 14,
    attr_update_rq = 1u << 15,
};

// attr2: the board's own attribute word.
enum MsgAttr2 : uint16_t {
    attr2_deleted = 1u << 0,
    attr2_anonymous = 1u << 1,
    attr2_echo = 1u << 2,
    attr2_net = 1u << 3,
    attr2_hold = 1u << 4,
    attr2_host_rt = 1u << 5,
    attr2_scanned = 1u << 6,
    attr2_keep = 1u << 7,
    attr2_treated = 1u << 8,
    attr2_packed = 1u << 9,
    attr2_group_scanned = 1u << 10,
    attr2_rfc_scanned = 1u << 11,
    attr2_tagged = 1u << 15,
};

// Text fields hold NUL-terminated, NUL-padded bytes of their on-disk width.
struct MsgHeader {
    std::array<char, 36> from{};
    std::array<char, 36> to{};
    std::array<char, 60> subject{};
    uint16_t reply_to = 0;
    uint16_t reply_next = 0;
    uint16_t orig_point = 0;
    uint16_t text_length = 0;
    uint32_t text_offset = 0;
    std::array<char, 20> date{};
    uint16_t times_read = 0;
    uint16_t dest_node = 0;
    uint16_t orig_node = 0;
    int16_t cost = 0;
    uint16_t orig_net = 0;
    uint16_t dest_net = 0;
    uint8_t written_year = 0;   // local year of writing minus 1989
    uint8_t written_month = 0;
    uint8_t written_day = 0;
    uint8_t reserved = 0;
    uint16_t attr2 = 0;
    uint16_t dest_zone = 0;
    uint16_t orig_zone = 0;
    uint16_t attr = 0;
    uint16_t dest_point = 0;
};

// Fills header from the 190 bytes of a KDATA record. The last byte of every text field is
// set to NUL, so that a record written by faulty software never lets a reader run past
// the field.
void msg_header_decode(const unsigned char* bytes, MsgHeader& header);
// Writes header as the 190 bytes of a KDATA record; text fields are NUL-padded after
// their text.
void msg_header_encode(const MsgHeader& header, unsigned char* bytes);
