/*
 * Overwrites the record through tmsg_update_header, discarding what the file held.
 */
#include "base/tmsg_access.h"

int tmsg_write_header(uint16_t area, uint16_t msg, const MsgHeader& header)
{
    return tmsg_update_header(area, msg, [&](MsgHeader& h) { h = header; });
}
