#include "reader/command_loop.h"

#include "core/globals.h"
#include "reader/reader_state.h"
#include "ui/key_codes.h"

void thread_key_setup(int key)
{
    if (thread_start == 0) {
        thread_start = current_msg;
        thread_with.clear();
    }
    // F and Ctrl-B follow the replies to this message, B and Ctrl-F the message it answers;
    // Alt-F and Alt-B keep what the walk follows.
    if (key == 'F' || key == key_ctrl_b)
        thread_with = last_msgid.substr(0, thread_with_max);
    else if (key == 'B' || key == key_ctrl_f)
        thread_with = last_reply.substr(0, thread_with_max);
}
