/*
 * Merges the user's edits into a stored header. Three versions take part: base, as it was before
 * editing, edited, and h, which msg_update_header passes in. Only what differs between base and
 * edited is put into h, so a change made to another field in the meantime is kept. The result of
 * msg_update_header is returned as it is.
 */
#include "writer/header_form.h"

#include "base/msg_access.h"

namespace {

template <typename T>
void take(T& field, const T& base, const T& edited)
{
    if (edited != base)
        field = edited;
}

// The bits the user turned on or off; the others stay as the file has them.
void take_bits(uint16_t& word, uint16_t base, uint16_t edited)
{
    // Exclusive or marks the bits that differ. With base 5 and edited 6, changed is 3; a word of
    // 13 keeps 12, takes 2 from edited and becomes 14.
    const uint16_t changed = base ^ edited;
    word = static_cast<uint16_t>((word & ~changed) | (edited & changed));
}

}  // namespace

int header_write_changes(const MsgHeader& base, const MsgHeader& edited)
{
    // A header field without a line in this list stays as h has it, even when edited differs, so a
    // new editable field must be added here too.
    return msg_update_header([&](MsgHeader& h) {
        take(h.from, base.from, edited.from);
        take(h.to, base.to, edited.to);
        take(h.subject, base.subject, edited.subject);
        take(h.date, base.date, edited.date);
        take(h.times_read, base.times_read, edited.times_read);
        take(h.dest_zone, base.dest_zone, edited.dest_zone);
        take(h.dest_net, base.dest_net, edited.dest_net);
        take(h.dest_node, base.dest_node, edited.dest_node);
        take(h.dest_point, base.dest_point, edited.dest_point);
        take(h.orig_zone, base.orig_zone, edited.orig_zone);
        take(h.orig_net, base.orig_net, edited.orig_net);
        take(h.orig_node, base.orig_node, edited.orig_node);
        take(h.orig_point, base.orig_point, edited.orig_point);
        take(h.cost, base.cost, edited.cost);
        take_bits(h.attr, base.attr, edited.attr);
        take_bits(h.attr2, base.attr2, edited.attr2);
    });
}
