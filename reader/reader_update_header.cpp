/*
 * Updates the stored header, then restores the displayed origin address in memory.
 */
#include "reader/reader_update_header.h"

#include "base/current_header.h"
#include "base/msg_access.h"

int reader_update_header(const std::function<void(MsgHeader&)>& change)
{
    // Copied beforehand, because a successful update replaces current_header with the stored
    // record.
    const MsgHeader shown = current_header;
    if (msg_update_header(change) != 0)
        return -1;
    MsgHeader& h = current_header;
    h.orig_zone = shown.orig_zone, h.orig_net = shown.orig_net;
    h.orig_node = shown.orig_node, h.orig_point = shown.orig_point;
    return 0;
}
