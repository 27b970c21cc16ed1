#pragma once
// The messages of an area as a tree of conversations: every message under the one it
// answers, by the base's reply links where they hold and by the MSGID and REPLY kludges
// where they are missing or stale (a tosser of another board links nothing).
#include "base/msg_header.h"

#include <cstdint>
#include <string>
#include <vector>

// What one message says about its place in a conversation.
struct ReplyLinks {
    uint16_t reply_to = 0;  // the base's link to the message answered, 0 for none
    std::string msgid;      // the MSGID kludge's value, empty without one
    std::string reply;      // the REPLY kludge's value
};

struct ReplyTree {
    // By message number (index 0 unused): the message it hangs under, 0 for a root.
    std::vector<uint16_t> parent;
    // By message number, its answers in number order; index 0 holds the roots.
    std::vector<std::vector<uint16_t>> children;
};

// links[i] is message i + 1. A reply whose original is in the area hangs under it; one
// whose original is not, or that answers itself, is a root; a ring of links is cut at its
// lowest message, so that every message stands in the tree exactly once.
ReplyTree reply_tree_build(const std::vector<ReplyLinks>& links);

// One line of the tree as the list shows it.
struct ReplyTreeLine {
    uint16_t msg = 0;
    uint16_t depth = 0;
    bool branch = false;  // it has answers
    bool open = true;     // its answers are shown
    std::string rails;    // the line-drawing cells before the subject (code page 437)
};

// The lines shown, in tree order, not going into the branches of messages marked in
// closed (by message number). Rails are drawn for at most max_depth levels.
std::vector<ReplyTreeLine> reply_tree_lines(const ReplyTree& tree, const std::vector<bool>& closed,
                                            unsigned max_depth = 12);

// Every message in tree order: the order in which the reader steps while the tree is on.
std::vector<uint16_t> reply_tree_order(const ReplyTree& tree);

// The MSGID and REPLY values of a stored text: the kludge lines of a plain text (at its
// start or after a CR), or the second and third header lines of a packed one.
void reply_links_of_text(std::string_view stored, bool packed, ReplyLinks& links);

// The links of every message of area: headers from KDATA and texts from one pass over
// KTEXT, each file read once. Empty when the area cannot be read (the box says why).
std::vector<ReplyLinks> reply_links_load(uint16_t area);
