/*
 * Acts on a key that ended the message display: search keys first, then saved positions, then
 * moves, area changes and colours. The result tells whether reading goes on. A branch that sets
 * current_msg itself also reads the header again, so the two stay in step.
 */
#include "reader/reader_loop.h"

#include "base/msg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/reader_hooks.h"
#include "reader/selection.h"
#include "ui/key_codes.h"

namespace {

// The slot of a save-position key: Alt-1 .. Alt-8, Alt-9, Alt-0.
int save_slot(int key)
{
    // Code 250 gives slot 3.
    if (key >= 248 && key <= 255)
        return key - 247;
    if (key == 128)
        return 9;
    if (key == 129)
        return 0;
    // Slot 0 is a real slot, so only a negative value can mean that the key saves nothing.
    return -1;
}

void cycle(uint8_t& colour, int last)
{
    // With last 7, 6 becomes 7 and 7 wraps to 0; a value already above last also goes to 0.
    colour = colour >= last ? 0 : static_cast<uint8_t>(colour + 1);
}

}  // namespace

bool reader_carry_out(ReaderRun& run, int key)
{
    if (reader_search_key(key))
        return true;
    if (const int slot = save_slot(key); slot >= 0) {
        run.saved_pos[slot] = current_msg;
        return true;
    }
    if (key >= '0' && key <= '9') {
        const uint16_t msg = run.saved_pos[key - '0'];
        // A slot holding 0 or a number past the last message moves nothing, and reading goes on.
        if (msg != 0 && msg <= msg_count) {
            current_msg = msg;
            msg_read_header();
        }
        return true;
    }
    switch (key) {
    case key_right:
    case key_ctrl_pgdn:
        read_direction = 1;
        return reader_walk(run, 1);
    case key_left:
    case key_ctrl_pgup:
        read_direction = -1;
        return reader_walk(run, -1);
    case key_esc:
    case 'Q':
        return false;
    case 144:  // Alt-Q: back to where the thread walk started
        // Without a start the reader keeps its message, but the walk is forgotten either way.
        if (thread_start != 0) {
            current_msg = thread_start;
            msg_read_header();
        }
        thread_start = 0;
        thread_with.clear();
        return true;
    case 195:  // F9
        msg_select();
        msg_read_header();
        return true;
    case 166:  // Alt-L
        msg_list();
        msg_read_header();
        return true;
    case 194:  // F8
    case 158:  // Alt-A
        return reader_choose_area(run, key == 194);
    case key_ctrl_k:
        return reader_kill_junk(run);
    case ',':
        return area_step_table(run, -1);
    case '.':
        return area_step_table(run, 1);
    case '<':
        return area_step_number(run, -1);
    case '>':
        return area_step_number(run, 1);
    case 222:
        cycle(config.text_fore, 15);
        return true;
    case 223:
        cycle(config.text_back, 7);
        return true;
    case 224:
        cycle(config.head_fore, 15);
        return true;
    case 225:
        cycle(config.head_back, 7);
        return true;
    case 226:
        cycle(config.stat_fore, 15);
        return true;
    case 229:
        cycle(config.stat_back, 7);
        return true;
    default:
        // Ctrl-Home, Ctrl-End and the like: read_message has positioned the reader.
        return true;
    }
}
