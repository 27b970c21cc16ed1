/*
 * Makes numbered messages for the mail tests and reads them back, so that a test can count how
 * often each one arrived. numbered_packet puts "Message <n>" into each text, and numbered_messages
 * finds those numbers again in the KDATA and KTEXT files of a base. For outgoing mail,
 * outbound_packets walks a directory tree and passes the bytes of each packet file to
 * packet_messages. The readers check structure with EXPECT macros: a malformed file fails the
 * running test, yet what was read is still returned.
 */
#include "mail_faults.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::vector<PacketMessage> packet_messages(const std::string& bytes)
{
    std::vector<PacketMessage> out;
    EXPECT_GE(bytes.size(), 60u) << "a packet has its header and terminator";
    // EXPECT_GE records the failure and goes on, so the short packet has to be turned away here,
    // before any offset is read.
    if (bytes.size() < 60)
        return out;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = packet_header_size;
    // A message begins with the word 2. The terminator's zero word ends the loop, as does any
    // other value, which the check after the loop then reports.
    while (at + 2 <= bytes.size() && get16(u + at) == 2) {
        PacketMessage m;
        m.orig_node = get16(u + at + 2);
        m.dest_node = get16(u + at + 4);
        m.orig_net = get16(u + at + 6);
        m.dest_net = get16(u + at + 8);
        m.attr = get16(u + at + 10);
        size_t p = at + 34;
        bool whole = true;
        // The four strings lie one after the other, each ended by a NUL, so this order of the
        // pointers is the order in the packet.
        for (std::string* f : {&m.to, &m.from, &m.subject, &m.text}) {
            const size_t nul = bytes.find('\0', p);
            if (nul == std::string::npos) {
                whole = false;
                break;
            }
            *f = bytes.substr(p, nul - p);
            p = nul + 1;
        }
        EXPECT_TRUE(whole) << "a message cut off at " << at;
        if (!whole)
            return out;
        out.push_back(m);
        at = p;
    }
    EXPECT_EQ(bytes.substr(at), std::string(2, '\0')) << "the terminator ends the packet, at " << at;
    return out;
}

std::map<std::string, std::vector<PacketMessage>> outbound_packets(const std::string& dir)
{
    std::map<std::string, std::vector<PacketMessage>> packets;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        // The extension includes its dot: ".OUT" has four characters and "UT" from index 2, while
        // the character after the dot may be anything.
        if (!it->is_regular_file() || ext.size() != 4 || (ext.substr(2) != "UT" && ext.substr(2) != "ut"))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        packets[it->path().string()] = packet_messages(bytes);
    }
    return packets;
}

std::map<int, int> numbered_messages(const std::string& base, const std::vector<uint16_t>& areas)
{
    std::map<int, int> seen;
    auto slurp = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    for (const uint16_t area : areas) {
        const std::string data = slurp(base + "/" + FidonetTest::hex("KDATA", area));
        const std::string text = slurp(base + "/" + FidonetTest::hex("KTEXT", area));
        for (size_t at = 0; at + msg_header_size <= data.size(); at += msg_header_size) {
            MsgHeader h;
            msg_header_decode(reinterpret_cast<const unsigned char*>(data.data() + at), h);
            // Gives the offset of the closing NUL from text_offset: a packed record counts the NUL
            // in text_length, others do not.
            const size_t length = (h.attr2 & attr2_packed) ? h.text_length - 1u : h.text_length;
            EXPECT_LT(h.text_offset + length, text.size()) << "area " << area << " record " << at / msg_header_size;
            if (h.text_offset + length >= text.size())
                continue;
            EXPECT_EQ(text[h.text_offset + length], '\0') << "area " << area << " record " << at / msg_header_size;
            const std::string body(text.c_str() + h.text_offset);
            const size_t number = body.find("Message ");
            // "Message " is 8 characters long, and atoi stops at the carriage return after the
            // digits. A second copy of a message raises its count to 2.
            if (number != std::string::npos)
                ++seen[std::atoi(body.c_str() + number + 8)];
        }
    }
    return seen;
}

std::string numbered_packet(int first, int count, const std::string& tag, size_t padding)
{
    std::vector<TestPacked> messages;
    for (int n = first; n < first + count; ++n) {
        TestPacked m;
        // The padding varies with the number, so neighbours differ in length: message 100 with
        // padding 10 gets 10 + 3 = 13 x's. An empty tag leaves out the AREA line, which makes it
        // netmail.
        m.text = (tag.empty() ? "" : "AREA:" + tag + "\r") + "Message " + std::to_string(n) + "\r" +
                 std::string(padding + static_cast<size_t>(n % 97), 'x') + "\r * Origin: o\r";
        messages.push_back(m);
    }
    return test_packet(messages);
}
