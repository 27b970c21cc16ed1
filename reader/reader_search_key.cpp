/*
 * Turns search, twit, subtopic and thread keys into calls on the matching dialogs and searches.
 * The result says whether the key was one of these, not whether a search found something.
 */
#include "reader/reader_loop.h"

#include "core/globals.h"
#include "reader/search.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"
#include "ui/key_codes.h"

namespace {

// The Ctrl codes are the letter's place in the alphabet: B is 2, F is 6, L is 12.
constexpr int key_ctrl_b = 2, key_ctrl_f = 6, key_ctrl_l = 12, key_ctrl_f6 = 227,
              key_alt_p = 153, key_alt_f = 161, key_alt_b = 176;

// F, Ctrl-F and Alt-F walk forward; B, Ctrl-B and Alt-B backward.
void step_thread(char direction)
{
    // A failed step ends the walk only at its starting message. For a walk begun at 12, failing at
    // 20 keeps thread_start at 12, so last_msgid and last_reply stay held.
    if (thread_step(direction, thread_with) == 0 && thread_start == current_msg)
        thread_start = 0;
}

}  // namespace

bool reader_search_key(int key)
{
    switch (key) {
    case key_f2:
        msg_scanner();
        return true;
    case key_f6:
        msg_search(0, false);
        return true;
    case key_ctrl_l:
    case key_ctrl_down:
        msg_search(1, false);
        return true;
    case key_ctrl_f6:
        msg_search(1, true);
        return true;
    case key_ctrl_up:
        msg_search(0x81, false);
        return true;
    case key_ctrl_y:
        twit_dialog();
        return true;
    case key_alt_p:
        subtopic_dialog(last_subtopic);
        return true;
    case 'F':
    case key_ctrl_f:
    case key_alt_f:
        step_thread('F');
        return true;
    case 'B':
    case key_ctrl_b:
    case key_alt_b:
        step_thread('B');
        return true;
    default:
        return false;
    }
}
