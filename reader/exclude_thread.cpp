/*
 * Puts the MSGID or REPLY value of the current message on the list of excluded threads. The user
 * is asked only when both exist.
 */
#include "reader/command_loop.h"

#include "reader/reader_state.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

#include <new>

void exclude_thread()
{
    if (last_msgid.empty() && last_reply.empty())
        return;
    // MSGID is the default: keys other than R and Esc keep it, and Esc adds nothing.
    const std::string* id = last_msgid.empty() ? &last_reply : &last_msgid;
    if (!last_msgid.empty() && !last_reply.empty()) {
        help_set_topic(1, 6, "banidr    ");
        status_box_titled(" Select: Exclude ", " [M]SGID or [R]EPLYID? [M] ");
        const int key = mouse_wait(0, nullptr);
        status_close();
        if (key == key_esc)
            return;
        if (key == 'R' || key == 'r')
            id = &last_reply;
    }
    try {
        excluded_ids.push_back(*id);
    } catch (const std::bad_alloc&) {
        // Without memory the thread simply stays in.
    }
}
