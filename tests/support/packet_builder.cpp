/*
 * Packets are put together as plain byte strings: test_packet joins a header, the messages packed
 * by test_packed and a closing pair of NULs.
 */
#include "support/packet_builder.h"

#include "fidonet/packet.h"

std::string test_packed(const TestPacked& m)
{
    // Seven 16-bit words take 14 bytes and the date field 20; at most 19 date characters are
    // copied, so a NUL ends them.
    std::string out(34, '\0');
    auto* b = reinterpret_cast<unsigned char*>(out.data());
    put16(b, 2);
    put16(b + 2, m.orig_node);
    put16(b + 4, m.dest_node);
    put16(b + 6, m.orig_net);
    put16(b + 8, m.dest_net);
    put16(b + 10, m.attr);
    put16(b + 12, m.cost);
    out.replace(14, std::min<size_t>(m.date.size(), 19), m.date.substr(0, 19));
    // The NULs are added as chars, since a "\0" literal would append nothing.
    out += m.to + '\0' + m.from + '\0' + m.subject + '\0' + m.text + '\0';
    return out;
}

std::string test_packet_header(uint16_t zone, uint16_t net, uint16_t node, uint16_t point, const std::string& domain)
{
    PacketHeader h;
    h.orig_zone = 2;
    h.orig_net = 250;
    h.orig_node = 2;
    h.dest_zone = zone;
    h.dest_net = net;
    h.dest_node = node;
    h.dest_point = point;
    h.year = 2024;
    const auto bytes = packet_header_write(h);
    std::string out(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The board's own mail processor writes its domain at 38, where 2+ has its words.
    if (!domain.empty())
        out.replace(38, 8, (domain + std::string(8, '\0')).substr(0, 8));
    return out;
}

std::string test_packet(const std::vector<TestPacked>& messages, const std::string& header)
{
    std::string out = header;
    for (const TestPacked& m : messages)
        out += test_packed(m);
    // A zero word stands where another message would have its leading 2.
    out.append(2, '\0');
    return out;
}
