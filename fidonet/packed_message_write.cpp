/*
 * Lays out one message for a packet: a fixed binary part, then NUL-terminated names and subject,
 * then the text.
 */
#include "fidonet/packet.h"

#include <cstring>

namespace {

void put_field(std::string& out, const char* field, size_t width)
{
    // The width bounds a field that is full and has no NUL of its own.
    out.append(field, strnlen(field, width));
    out.push_back('\0');
}

}  // namespace

std::string packed_message_write(const MsgHeader& header, std::string_view area_tag, std::string_view text)
{
    std::string out(packed_fixed_size, '\0');
    // Good only until out grows, so the fixed part is filled before any field is appended.
    auto* b = reinterpret_cast<unsigned char*>(out.data());
    put16(b + 0, 2);
    put16(b + 2, header.orig_node);
    put16(b + 4, header.dest_node);
    put16(b + 6, header.orig_net);
    put16(b + 8, header.dest_net);
    put16(b + 10, header.attr & packed_attr_kept);
    put16(b + 12, static_cast<uint16_t>(header.cost));
    // The date: its first 19 bytes with NUL turned into blanks, then a NUL.
    for (int i = 0; i < 19; ++i)
        b[14 + i] = header.date[i] ? static_cast<unsigned char>(header.date[i]) : ' ';
    b[33] = 0;
    put_field(out, header.to.data(), header.to.size());
    put_field(out, header.from.data(), header.from.size());
    put_field(out, header.subject.data(), header.subject.size());
    if (!area_tag.empty()) {
        out += "AREA: ";
        out += area_tag;
        out += '\r';
    }
    out += text;
    return out;
}
