#include "base/msg_header.h"

#include <cstring>

namespace {

uint16_t get16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t get32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

template <size_t N>
void get_text(const unsigned char* p, std::array<char, N>& field)
{
    std::memcpy(field.data(), p, N);
    field[N - 1] = '\0';
}

}  // namespace

// The record's bytes and the header never overlap: said so, the compiler moves the runs of
// fields that lie alike in both several at a time, which matters to the header scan.
void msg_header_decode(const unsigned char* __restrict b, MsgHeader& __restrict h)
{
    get_text(b + 0, h.from);
    get_text(b + 36, h.to);
    get_text(b + 72, h.subject);
    h.reply_to = get16(b + 132);
    h.reply_next = get16(b + 134);
    h.orig_point = get16(b + 136);
    h.text_length = get16(b + 138);
    h.text_offset = get32(b + 140);
    get_text(b + 144, h.date);
    h.times_read = get16(b + 164);
    h.dest_node = get16(b + 166);
    h.orig_node = get16(b + 168);
    h.cost = static_cast<int16_t>(get16(b + 170));
    h.orig_net = get16(b + 172);
    h.dest_net = get16(b + 174);
    h.written_year = b[176];
    h.written_month = b[177];
    h.written_day = b[178];
    h.reserved = b[179];
    h.attr2 = get16(b + 180);
    h.dest_zone = get16(b + 182);
    h.orig_zone = get16(b + 184);
    h.attr = get16(b + 186);
    h.dest_point = get16(b + 188);
}
