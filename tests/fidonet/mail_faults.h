#pragma once
// What the fault tests of the mail exchange share: numbered messages in packets and in the
// base, and the packets of an outbound read back message by message.
#include "fidonet_fixture.h"
#include "support/child_process.h"

#include "fidonet/export.h"
#include "fidonet/packet.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// How many times each numbered message ("Message <n>" in its text) is in the areas of the
// base directory; the test fails when a header points at no whole text.
std::map<int, int> numbered_messages(const std::string& base, const std::vector<uint16_t>& areas);
// A packet of count numbered messages from first on, netmail or echomail of tag.
std::string numbered_packet(int first, int count, const std::string& tag = "", size_t padding = 0);

// One packed message of a packet.
struct PacketMessage {
    uint16_t orig_node = 0, dest_node = 0, orig_net = 0, dest_net = 0, attr = 0;
    std::string to, from, subject, text;
};
// The messages of a packet; the test fails when the packet is not well formed (every
// message whole, the terminator at its end).
std::vector<PacketMessage> packet_messages(const std::string& bytes);
// Every packet (*.?UT) below dir, by path.
std::map<std::string, std::vector<PacketMessage>> outbound_packets(const std::string& dir);
