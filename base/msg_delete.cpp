#include "base/msg_access.h"

#include "base/current_header.h"

int msg_delete()
{
    const uint16_t before = current_header.attr2;
    current_header.attr2 |= attr2_deleted;
    if (msg_write_header() != 0) {
        // Not stored: the header in memory keeps telling the truth about the base.
        current_header.attr2 = before;
        return -1;
    }
    return 0;
}
