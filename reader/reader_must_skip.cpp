#include "reader/reader_loop.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/config.h"
#include "reader/twit_list.h"

bool reader_must_skip()
{
    if (config.skip_deleted && (current_header.attr2 & attr2_deleted))
        return true;
    if (twit_list.empty())
        return false;
    const TwitEntry* entry = twit_match(current_header, true);
    if (!entry)
        return false;
    if ((entry->flags & twit_kill) && !(current_header.attr2 & attr2_keep) && !(current_header.attr2 & attr2_deleted)) {
        // A failed write has shown its box; the message is still skipped, not marked.
        msg_update_header([](MsgHeader& h) {
            if (!(h.attr2 & attr2_keep))
                h.attr2 |= attr2_deleted;
        });
    }
    return true;
}
