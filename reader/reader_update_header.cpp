/*
 * Wraps msg_update_header so that the origin shown in current_header survives: copied before the
 * call, put back only on success.
 */
#include "reader/reader_update_header.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/net_address.h"

int reader_update_header(const std::function<void(MsgHeader&)>& change)
{
    const MsgHeader shown = current_header;
    if (msg_update_header(change) != 0)
        return -1;
    MsgHeader& h = current_header;
    header_set_origin(h, header_origin(shown));
    return 0;
}
