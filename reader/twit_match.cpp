/*
 * Finds the first entry of twit_list that fits a message header, or null. An entry is tested as an
 * address, else as a subject, else by its names, so the address flag makes the others count for
 * nothing.
 */
#include "reader/twit_list.h"

#include "core/net_address.h"
#include "core/parse_address.h"
#include "core/text_clean.h"
#include "reader/search.h"

namespace {

bool address_matches(const TwitEntry& entry, const MsgHeader& h)
{
    // The numbers read count even when the address has no domain; the domain is not compared.
    NetAddress a;
    const char* cursor = entry.text.c_str();
    parse_address(cursor, a, nullptr);
    // A header with zone 0 is compared by net, node and point alone.
    return (h.orig_zone == 0 || h.orig_zone == a.zone) && h.orig_net == a.net && h.orig_node == a.node &&
           h.orig_point == a.point;
}

}  // namespace

const TwitEntry* twit_match(const MsgHeader& h, bool with_address)
{
    // The result points into the vector and holds only until twit_list is changed.
    for (const TwitEntry& entry : twit_list) {
        if (entry.text.empty())
            continue;
        if (entry.flags & twit_address) {
            if (with_address && address_matches(entry, h))
                return &entry;
            continue;
        }
        if (entry.flags & twit_subject) {
            if (text_equal_any_case(skip_re_prefixes(h.subject.data()), entry.text))
                return &entry;
            continue;
        }
        if (((entry.flags & twit_from) && text_equal_any_case(h.from.data(), entry.text)) ||
            ((entry.flags & twit_to) && text_equal_any_case(h.to.data(), entry.text)))
            return &entry;
    }
    return nullptr;
}
