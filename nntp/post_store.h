#pragma once
// A posted article stored as a new message of its group's area, the way the composer
// stores one: the user's name for the area, the board's address, the kludge lines (MSGID,
// REPLY when the message answered is known, CHRS), the text, the tear and origin lines,
// and the base's locked append; Scanned stays clear, so the next export sends it.
#include "nntp/groups.h"

#include <cstdint>
#include <string>

struct PostRequest {
    std::string subject;     // UTF-8
    std::string text;        // UTF-8, CR line ends
    std::string to;          // UTF-8; empty: the sender of the message answered, else "All"
    std::string references;  // the message-id answered, or empty
};

struct PostOutcome {
    bool stored = false;
    std::string why;         // when not stored
    uint16_t number = 0;     // the new message
    std::string message_id;  // its message-id
};

// Stores the request in group. Nothing is stored when the text does not fit into one
// message of the base, or when netmail has nobody to go to (it is posted as a follow-up).
PostOutcome post_store(const NntpGroup& group, const PostRequest& request);
