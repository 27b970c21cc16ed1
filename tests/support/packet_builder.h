#pragma once
// Packets for the tests of the import: headers and packed messages byte by byte.
#include <cstdint>
#include <string>
#include <vector>

struct TestPacked {
    uint16_t orig_node = 2, dest_node = 1, orig_net = 250, dest_net = 250;
    uint16_t attr = 0, cost = 0;
    std::string date = "01 Jan 24  12:00:00";
    std::string to = "Sysop Person", from = "Joe Sender", subject = "Hello";
    std::string text = "Hello there.\r";
};

// One packed message with its text's NUL.
std::string test_packed(const TestPacked& m);
// The 58-byte header of a packet from 2:250/2 to zone:net/node.point: type 2+, or with a
// domain the board's own layout (the domain at 38 over the 2+ words).
std::string test_packet_header(uint16_t zone = 2, uint16_t net = 250, uint16_t node = 1, uint16_t point = 0,
                               const std::string& domain = "");
// Header, messages and the terminator.
std::string test_packet(const std::vector<TestPacked>& messages, const std::string& header = test_packet_header());
