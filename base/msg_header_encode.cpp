#include "base/msg_header.h"

#include <cstring>

namespace {

void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void put32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A text field is written up to its first NUL and padded with NULs; its last byte is
// always NUL, whatever the buffer in memory holds behind the text.
template <size_t N>
void put_text(unsigned char* p, const std::array<char, N>& field)
{
    size_t n = 0;
    while (n < N - 1 && field[n] != '\0')
        ++n;
    std::memcpy(p, field.data(), n);
    std::memset(p + n, 0, N - n);
}

}  // namespace

void msg_header_encode(const MsgHeader& h, unsigned char* b)
{
    put_text(b + 0, h.from);
    put_text(b + 36, h.to);
    put_text(b + 72, h.subject);
    put16(b + 132, h.reply_to);
    put16(b + 134, h.reply_next);
    put16(b + 136, h.orig_point);
    put16(b + 138, h.text_length);
    put32(b + 140, h.text_offset);
    put_text(b + 144, h.date);
    put16(b + 164, h.times_read);
    put16(b + 166, h.dest_node);
    put16(b + 168, h.orig_node);
    put16(b + 170, static_cast<uint16_t>(h.cost));
    put16(b + 172, h.orig_net);
    put16(b + 174, h.dest_net);
    b[176] = h.written_year;
    b[177] = h.written_month;
    b[178] = h.written_day;
    b[179] = h.reserved;
    put16(b + 180, h.attr2);
    put16(b + 182, h.dest_zone);
    put16(b + 184, h.orig_zone);
    put16(b + 186, h.attr);
    put16(b + 188, h.dest_point);
}
