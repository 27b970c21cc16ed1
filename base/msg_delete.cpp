/*
 * Sets the deleted flag through msg_update_header, so the other stored fields are kept.
 */
#include "base/msg_access.h"

#include "base/current_header.h"

int msg_delete()
{
    return msg_update_header([](MsgHeader& h) { h.attr2 |= attr2_deleted; });
}
