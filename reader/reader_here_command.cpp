/*
 * Carries out the commands that can be done while a message is on the screen. The result steers
 * what follows: command_stay remains on the message, command_reprepare has it prepared again,
 * command_not_here marks a key without a case, and another value is the key to leave with. A
 * menu's choice comes back separately through next_key.
 */
#include "reader/command_loop.h"

#include "base/msg_access.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "reader/message_display.h"
#include "reader/reader_hooks.h"
#include "reader/reader_state.h"
#include "reader/selection.h"
#include "reader/twit_list.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"

#include <cstdlib>

namespace {

// Control keys carry the letter's place in the alphabet: D is the fourth, so Ctrl-D is 4.
constexpr int key_ctrl_a = 1, key_ctrl_d = 4, key_ctrl_n = 14, key_ctrl_o = 15, key_ctrl_q = 17, key_ctrl_t = 20,
              key_ctrl_w = 23, key_tab = 9;
constexpr int key_ctrl_b = 2, key_ctrl_f = 6, key_alt_y = 149, key_alt_f = 161, key_alt_b = 176;
constexpr int key_alt_r = 147, key_alt_s = 159, key_alt_d = 160, key_alt_x = 173,
              key_alt_v = 175, key_alt_m = 178;
constexpr int key_alt_t = 148, key_alt_c = 174;

}  // namespace

int reader_here_command(MsgView& view, int key, int& next_key)
{
    switch (key) {
    case ' ':
        return command_stay;
    case key_tab:
        // ROT13 applied twice restores the text, so the same key also undoes it.
        rot13_text(view.text);
        view_from_top(view);
        return command_stay;
    case key_ctrl_t:
        show_kludges = !show_kludges;
        // read_message answers this by running prepare_message again, now under the new setting.
        return command_reprepare;
    case key_ctrl_d:
    case key_delete:
        toggle_deleted();
        return command_stay;
    case key_alt_m:
        toggle_tagged();
        return command_stay;
    case 'V':
        view_assoc_file();
        return command_stay;
    case key_alt_v:
        rewrite_unencrypted();
        return command_stay;
    case key_alt_r:
        exclude_thread();
        return command_stay;
    case 'T':
    case key_alt_d:
    case key_ctrl_o:
    case key_ctrl_w:
        toggle_command(key);
        return command_stay;
    case key_ctrl_n:
        node_info();
        return command_stay;
    case key_ctrl_a:
        lmr_load();
        return command_stay;
    case key_alt_s:
        lmr_save();
        return command_stay;
    case key_alt_t:
        select_name();
        return command_stay;
    case key_alt_c:
        select_address();
        return command_stay;
    case key_alt_x:
        // The pointers are saved and the screen closed first, because std::exit does not return.
        lmr_save();
        ui_stop();
        std::exit(0);
    case key_f12:
    case key_alt_y:
        twit_free();
        return command_stay;
    case 'F':
    case 'B':
    case key_ctrl_b:
    case key_ctrl_f:
    case key_alt_f:
    case key_alt_b:
        // The setup happens with the message still current; the returned key then leaves it.
        thread_key_setup(key);
        return key;
    case key_ctrl_q:
        thread_start = 0;
        thread_with.clear();
        draw_header(false);
        return command_stay;
    case '/':
        // The chosen code goes out through next_key; 0 means the menu has already done the work.
        next_key = reader_menu();
        return command_stay;
    case '\\':
        next_key = reader_hooks.custom_menu();
        return command_stay;
    case key_alt_n:
        reader_nodelist_review();
        return command_stay;
    case key_ctrl_f10:
        variable_dump();
        return command_stay;
    case key_ctrl_home:
        // The position is complete here, so the returned key needs no further move.
        current_msg = 1;
        msg_read_header();
        return key;
    case key_ctrl_end:
        current_msg = msg_count;
        msg_read_header();
        return key;
    default:
        return command_not_here;
    }
}
