#pragma once
// The newsgroups of the board: one per area served, named after the area's tag in lower
// case, with its articles numbered as the area's messages are.
#include "base/header_view.h"
#include "nntp/command.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct NntpGroup {
    std::string name;          // the area's tag in lower case
    std::string description;   // the area file's description, else the tag
    uint16_t area = 0;         // the area number
    uint32_t attributes = 0;   // the area's attribute bits
    bool personal = false;     // a netmail or Private area: only messages to or from the user
    bool read_only = false;    // the area takes no posts
};

// Builds the group table from area_table: every echomail and local area and, with
// netmail, the netmail and Private areas too. Names the server cannot use as they stand
// (blanks, commas, wildmat characters, bytes outside printable ASCII) have those
// characters replaced by "_"; a name taken already gets "." and the area number.
void nntp_groups_build(bool netmail);
const std::vector<NntpGroup>& nntp_groups();
// The group of that name (any case), or null.
const NntpGroup* nntp_group_find(std::string_view name);
// True for an area that holds netmail (Net or Alternate, NETBOARD, ALTBOARD).
bool area_holds_netmail(uint16_t number, uint32_t attributes);

// Whether the group serves the message: not deleted and, in a personal group, to or
// from one of the user's names.
bool group_serves(const NntpGroup& group, const HeaderView& header);

// What GROUP and LIST ACTIVE tell of a group: the articles served, the lowest of them
// and the high water mark (the number of messages in the area, so that it never goes
// down while messages are deleted). An empty group has low = high + 1.
struct GroupCounts {
    uint32_t count = 0;
    uint32_t low = 1;
    uint32_t high = 0;
};
// 0, or the code of the background reads (1 sharing violation, 2 cannot open, 11 read
// failed); a group whose header file does not exist is empty.
int group_counts(const NntpGroup& group, GroupCounts& out);

// The group's line of LIST ACTIVE and NEWGROUPS: name, high and low water mark, and "y"
// or "n" for whether it takes posts. A group that cannot be read now is listed empty.
std::string group_active_line(const NntpGroup& group);

// The numbers of the articles served within range, in order; at most limit of them.
int group_numbers(const NntpGroup& group, ArticleRange range, std::vector<uint16_t>& out,
                  size_t limit = SIZE_MAX);
// The served article after (forward) or before (backward) number, 0 when there is none.
uint16_t group_step(const NntpGroup& group, uint32_t number, bool forward);
// True when the group serves article number (its header read afresh).
bool group_has(const NntpGroup& group, uint32_t number);
