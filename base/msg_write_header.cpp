/*
 * Puts current_header as it stands over the whole stored record, so changes others made to it are
 * lost.
 */
#include "base/msg_access.h"

#include "base/current_header.h"

int msg_write_header()
{
    const MsgHeader wanted = current_header;
    return msg_update_header([&](MsgHeader& h) { h = wanted; });
}
