#pragma once
// Messages written on behalf of, or copied from, another message: carbon copies and bomb
// runs of the pre-save menu, the return receipt, and Move/Forward/CC.
#include "base/msg_header.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One carbon copy of the message being written.
struct CarbonCopy {
    char name[36] = {};
    uint16_t zone = 0, net = 0, node = 0, point = 0;
    int16_t cost = 0;
};
inline constexpr size_t max_carbons = 19;

// The net a bomb run sends a copy to every node of.
struct BombTarget {
    uint16_t zone = 0, net = 0;
};

// " Who gets this carbon? ": 1 with carbon filled, 0 cancelled.
int carbon_dialog(CarbonCopy& carbon);
// " Bomb Run ": 1 with target filled, 0 cancelled or without a nodelist.
int bomb_dialog(BombTarget& target);

// The index of the first nodelist entry of net zone:net, or none.
std::optional<uint32_t> bomb_first_node(BombTarget target);
// The copies of header a bomb run stores: one per node of the target net, in nodelist
// order, each addressed to its node (point and cost as composed). Empty when the net is
// not in the nodelist.
std::vector<MsgHeader> bomb_headers(const MsgHeader& header, BombTarget target);

// Asks " Shall I send one? " for the message just shown when it wants a return receipt in
// a netmail area; the receipt is composed and saved on Y. RReq is cleared either way.
void return_receipt();

// F10: copies a message of the current area into another area, plain (a move), as a
// forwarded message or as a carbon copy, and may mark the original Deleted.
void move_forward_cc();

// Removes the kludge lines of a text: those it starts with (a last one without a CR
// stays), then every CR-^A line inside it up to its closing CR.
void strip_kludge_lines(std::string& text);
// Cuts an echomail text before its old origin line (the last "\r * Origin: ", else
// "\n * Origin: ") and the tear line just before it when that starts with "---".
void cut_old_trailer(std::string& text);

// The texts of a copy made by Move/Forward/CC from header (the message as stored), in
// source area src_area named src_name. first and second: the forward banner or the carbon
// lines; empty for a plain move.
struct CopyLines {
    std::string first, second;
};
CopyLines forward_lines(const MsgHeader& header, uint16_t src_area, const std::string& src_name);
CopyLines carbon_lines(const MsgHeader& header, const std::string& carbon_name);
// The echomail trailer of a copy: tear line and the user's origin line.
std::string forward_trailer();
