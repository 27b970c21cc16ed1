/*
 * Ties each reader key to its work through one table, searched by reader_key_find. A row can hold
 * two actions: one run while the message is on the screen, and one run by the reader loop after it
 * was left, whose false ends reading. The templates stay and carry fit plain functions to these
 * two shapes. The actions work together through shared globals such as current_msg, thread_start
 * and thread_with, while saved positions live in the ReaderRun passed to the loop actions.
 */
#include "reader/reader_keys.h"

#include "base/msg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "reader/command_loop.h"
#include "reader/export_print.h"
#include "reader/format_message.h"
#include "reader/message_display.h"
#include "reader/reader_hooks.h"
#include "reader/reader_loop.h"
#include "reader/search.h"
#include "reader/selection.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"

#include <cstdlib>
#include <iterator>

namespace {

using KeyAction = void (*)();

// Gives the space bar a row, so it is found as a known key although it does nothing.
void nothing() {}

// A command that stays on the message and needs nothing but to run.
template <KeyAction action>
int stay(MsgView&, int, int&)
{
    // The action is a template argument, so each use becomes a separate plain function whose
    // address fits on_message.
    action();
    return command_stay;
}

// The loop counterpart of stay, for actions that have no say in whether reading goes on: the
// result is true in every case.
template <KeyAction action>
bool carry(ReaderRun&, int)
{
    action();
    return true;
}

int rotate(MsgView& view, int, int&)
{
    // A second ROT13 pass restores the letters, so pressing the key twice brings the original text
    // back.
    rot13_text(view.text);
    view_from_top(view);
    return command_stay;
}

int toggle_kludges(MsgView&, int, int&)
{
    show_kludges = !show_kludges;
    // Staying would leave the page as it was prepared under the old setting.
    return command_reprepare;
}

void toggle_dates()
{
    config.sea_dates = !config.sea_dates;
    status_box_titled(" Date type ", config.sea_dates ? " Sea " : " Fido ");
}

void toggle_deleted_view()
{
    // The setting says what is skipped and the box says what is viewed, so 1 is reported as OFF. A
    // nonzero value other than 1 also becomes 0.
    config.skip_deleted = config.skip_deleted ? 0 : 1;
    status_box_titled(" Toggled Deleted View ", config.skip_deleted ? " OFF " : " ON ");
}

void toggle_origin()
{
    config.use_default_origin = !config.use_default_origin;
    status_box(config.use_default_origin ? " Always using default origin line"
                                         : " Looking up origin lines in ORIGINS.BBS ");
}

void toggle_wrap()
{
    // This flag is inverted as well: true means no wrapping and shows OFF.
    no_wrap_at_save = !no_wrap_at_save;
    status_box_titled(" Toggled Wrapping ", no_wrap_at_save ? " OFF " : " ON ");
}

void load_pointers() { lmr_load(); }
void save_pointers() { lmr_save(); }

int exit_now(MsgView&, int, int&)
{
    // Order matters: std::exit does not return, so the pointers must be saved and the screen
    // closed before it.
    lmr_save();
    ui_stop();
    std::exit(0);
}

// First half of a thread key. It runs while the message is still shown; returning the key leaves
// the message, and the same row's thread_forward or thread_back then takes the step.
int thread_setup(MsgView&, int key, int&)
{
    thread_key_setup(key);
    return key;
}

void thread_forget()
{
    // Ends the walk without moving, unlike thread_return. The message stays on the screen, so its
    // header and names are drawn again.
    thread_start = 0;
    thread_with.clear();
    draw_header(false);
    draw_header_names();
}

int open_menu(MsgView&, int, int& next_key)
{
    // The chosen code is handed on through next_key while the message itself stays.
    next_key = reader_menu();
    return command_stay;
}

int first_message(MsgView&, int key, int&)
{
    // The move is finished before the message is left, which is why the row needs no loop action.
    current_msg = 1;
    msg_read_header();
    return key;
}

int last_message(MsgView&, int key, int&)
{
    // Messages count from 1, so the count is also the number of the last one.
    current_msg = msg_count;
    msg_read_header();
    return key;
}

bool next_message(ReaderRun& run, int)
{
    // The direction is recorded before reader_walk runs, so it is already current during the walk.
    read_direction = 1;
    return reader_walk(run, 1);
}

bool previous_message(ReaderRun& run, int)
{
    read_direction = -1;
    return reader_walk(run, -1);
}

bool end_reading(ReaderRun&, int) { return false; }

bool edit_header(ReaderRun& run, int) { return reader_header_edit(run, false); }
bool kill_junk(ReaderRun& run, int) { return reader_kill_junk(run); }

int custom_menu(MsgView&, int, int& next_key)
{
    // Until the program sets this hook, it beeps and yields 0.
    next_key = reader_hooks.custom_menu();
    return command_stay;
}
// Same path as edit_header, but true asks for the attribute screen alone.
bool edit_attributes(ReaderRun& run, int) { return reader_header_edit(run, true); }

// Back to where the thread walk started.
void thread_return()
{
    // A walk that started at 12 and reached 40 goes back to 12. A start of 0 means there is none,
    // and the reader stays where it is.
    if (thread_start != 0) {
        current_msg = thread_start;
        msg_read_header();
    }
    thread_start = 0;
    thread_with.clear();
}

// F, Ctrl-F and Alt-F walk forward; B, Ctrl-B and Alt-B backward.
bool thread_forward(ReaderRun&, int)
{
    // The three forward keys all step with 'F'; they differ only in what thread_key_setup made of
    // them beforehand. The start is forgotten only if the step gives 0 while the reader stands on
    // it: with start 12 and current message 15 it is kept for Alt-Q.
    if (thread_step('F', thread_with) == 0 && thread_start == current_msg)
        thread_start = 0;
    return true;
}

bool thread_back(ReaderRun&, int)
{
    // Same rule as thread_forward, with the step going backward.
    if (thread_step('B', thread_with) == 0 && thread_start == current_msg)
        thread_start = 0;
    return true;
}

void select_message()
{
    // The dialog works on current_msg, so the header is read afterwards to match it.
    msg_select();
    msg_read_header();
}

void list_messages()
{
    msg_list();
    msg_read_header();
}

// One function serves two rows: F8 selects by number, and the other key, Alt-A, opens the list.
bool choose_area(ReaderRun& run, int key) { return reader_choose_area(run, key == key_f8); }
bool previous_in_table(ReaderRun& run, int) { return area_step_table(run, -1); }
bool next_in_table(ReaderRun& run, int) { return area_step_table(run, 1); }
bool previous_by_number(ReaderRun& run, int) { return area_step_number(run, -1); }
bool next_by_number(ReaderRun& run, int) { return area_step_number(run, 1); }

// These wrappers fix the arguments of msg_search, since carry accepts only functions without
// parameters.
void search_first() { msg_search(0, false); }
void search_next() { msg_search(1, false); }
void search_reverse() { msg_search(1, true); }
void search_previous() { msg_search(0x81, false); }
void subtopic_set() { subtopic_dialog(last_subtopic); }

// The slot of a save-position key: Alt-1 .. Alt-8 are 1 .. 8, Alt-9 is 9, Alt-0 is 0.
bool save_position(ReaderRun& run, int key)
{
    // Alt-3 is key_alt_1 + 2, which gives slot 3. The formula relies on consecutive codes for
    // Alt-1 to Alt-8 and on the table sending no other keys here.
    const int slot = key == key_alt_9 ? 9 : key == key_alt_0 ? 0 : key - key_alt_1 + 1;
    run.saved_pos[slot] = current_msg;
    return true;
}

bool restore_position(ReaderRun& run, int key)
{
    // The row admits only '0' to '9', which keeps the index within 0 to 9.
    const uint16_t msg = run.saved_pos[key - '0'];
    // A slot holding 0, or a number beyond the present count, leaves the reader where it is.
    if (msg != 0 && msg <= msg_count) {
        current_msg = msg;
        msg_read_header();
    }
    return true;
}

void cycle(uint8_t& colour, int last)
{
    // Steps by one and wraps after last: with 15, 14 becomes 15 and 15 becomes 0.
    colour = colour >= last ? 0 : static_cast<uint8_t>(colour + 1);
}

// Ctrl-F1 .. Ctrl-F5 and Ctrl-F8 step the text, header and status colours.
bool cycle_colour(ReaderRun&, int key)
{
    // A further colour key needs a case here as well as a row in the table. Foregrounds run to 15,
    // backgrounds to 7.
    switch (key) {
    case key_ctrl_f1: cycle(config.text_fore, 15); break;
    case key_ctrl_f2: cycle(config.text_back, 7); break;
    case key_ctrl_f3: cycle(config.head_fore, 15); break;
    case key_ctrl_f4: cycle(config.head_back, 7); break;
    case key_ctrl_f5: cycle(config.stat_fore, 15); break;
    case key_ctrl_f8: cycle(config.stat_back, 7); break;
    default: break;
    }
    return true;
}

constexpr KeyMove stays = KeyMove::stays, leaves = KeyMove::leaves;

// The first matching row wins, so a range must not cover a key meant for a later row. Rows marked
// stays have no loop action. Ranges count on consecutive key codes, as from Ctrl-F1 to Ctrl-F5.
const ReaderKey reader_keys[] = {
    // On the message.
    {' ', ' ', stays, stay<nothing>, nullptr},
    {key_tab, key_tab, stays, rotate, nullptr},
    {key_ctrl_t, key_ctrl_t, stays, toggle_kludges, nullptr},
    {key_ctrl_d, key_ctrl_d, stays, stay<toggle_deleted>, nullptr},
    {key_delete, key_delete, stays, stay<toggle_deleted>, nullptr},
    {key_alt_m, key_alt_m, stays, stay<toggle_tagged>, nullptr},
    {'V', 'V', stays, stay<view_assoc_file>, nullptr},
    {key_alt_v, key_alt_v, stays, stay<rewrite_unencrypted>, nullptr},
    {key_alt_r, key_alt_r, stays, stay<exclude_thread>, nullptr},
    {'T', 'T', stays, stay<toggle_dates>, nullptr},
    {key_alt_d, key_alt_d, stays, stay<toggle_deleted_view>, nullptr},
    {key_ctrl_o, key_ctrl_o, stays, stay<toggle_origin>, nullptr},
    {key_ctrl_w, key_ctrl_w, stays, stay<toggle_wrap>, nullptr},
    {key_ctrl_n, key_ctrl_n, stays, stay<node_info>, nullptr},
    {key_ctrl_a, key_ctrl_a, stays, stay<load_pointers>, nullptr},
    {key_alt_s, key_alt_s, stays, stay<save_pointers>, nullptr},
    {key_alt_t, key_alt_t, stays, stay<select_name>, nullptr},
    {key_alt_c, key_alt_c, stays, stay<select_address>, nullptr},
    {key_alt_x, key_alt_x, stays, exit_now, nullptr},
    {key_f12, key_f12, stays, stay<twit_free>, nullptr},
    {key_alt_y, key_alt_y, stays, stay<twit_free>, nullptr},
    {key_ctrl_q, key_ctrl_q, stays, stay<thread_forget>, nullptr},
    {'/', '/', stays, open_menu, nullptr},
    {key_ctrl_f10, key_ctrl_f10, stays, stay<variable_dump>, nullptr},
    {'+', '+', stays, stay<print_message>, nullptr},
    {key_ctrl_e, key_ctrl_e, stays, stay<export_dialog>, nullptr},
    {key_f11, key_f11, stays, stay<export_dialog>, nullptr},
    {'\\', '\\', stays, custom_menu, nullptr},
    {key_alt_n, key_alt_n, stays, stay<reader_nodelist_review>, nullptr},
    {key_alt_o, key_alt_o, stays, stay<reader_origin_dialog>, nullptr},

    // Leaving the message: moves.
    {key_right, key_right, leaves, nullptr, next_message},
    {key_ctrl_pgdn, key_ctrl_pgdn, leaves, nullptr, next_message},
    {key_left, key_left, leaves, nullptr, previous_message},
    {key_ctrl_pgup, key_ctrl_pgup, leaves, nullptr, previous_message},
    {key_ctrl_home, key_ctrl_home, leaves, first_message, nullptr},
    {key_ctrl_end, key_ctrl_end, leaves, last_message, nullptr},
    {key_esc, key_esc, leaves, nullptr, end_reading},
    {'Q', 'Q', leaves, nullptr, end_reading},
    {key_alt_q, key_alt_q, leaves, nullptr, carry<thread_return>},
    {key_f9, key_f9, leaves, nullptr, carry<select_message>},
    {key_alt_l, key_alt_l, leaves, nullptr, carry<list_messages>},
    {key_f8, key_f8, leaves, nullptr, choose_area},
    {key_alt_a, key_alt_a, leaves, nullptr, choose_area},
    {',', ',', leaves, nullptr, previous_in_table},
    {'.', '.', leaves, nullptr, next_in_table},
    {'<', '<', leaves, nullptr, previous_by_number},
    {'>', '>', leaves, nullptr, next_by_number},
    {key_alt_1, key_alt_8, leaves, nullptr, save_position},
    {key_alt_9, key_alt_9, leaves, nullptr, save_position},
    {key_alt_0, key_alt_0, leaves, nullptr, save_position},
    {'0', '9', leaves, nullptr, restore_position},
    {key_ctrl_f1, key_ctrl_f5, leaves, nullptr, cycle_colour},
    {key_ctrl_f8, key_ctrl_f8, leaves, nullptr, cycle_colour},

    // Leaving the message: the header editor, which may page to other messages and areas.
    {key_f7, key_f7, leaves, nullptr, edit_header},
    {'E', 'E', leaves, nullptr, edit_attributes},
    {key_ctrl_f7, key_ctrl_f7, leaves, nullptr, edit_attributes},

    // Leaving the message: kill junk, after which the area is counted again.
    {key_ctrl_k, key_ctrl_k, leaves, nullptr, kill_junk},

    // Leaving the message: writing, which makes the message written current.
    {'W', 'W', leaves, nullptr, reader_write},
    {key_f4, key_f4, leaves, nullptr, reader_write},
    {key_alt_w, key_alt_w, leaves, nullptr, reader_write},
    {'R', 'R', leaves, nullptr, reader_write},
    {key_f5, key_f5, leaves, nullptr, reader_write},
    {key_ctrl_r, key_ctrl_r, leaves, nullptr, reader_write},
    {key_f3, key_f3, leaves, nullptr, reader_write},
    {key_f10, key_f10, leaves, nullptr, reader_move_forward},

    // Leaving the message: search, thread, scanner, twit and subtopic.
    {key_f2, key_f2, leaves, nullptr, carry<msg_scanner>},
    {key_f6, key_f6, leaves, nullptr, carry<search_first>},
    {key_ctrl_l, key_ctrl_l, leaves, nullptr, carry<search_next>},
    {key_ctrl_down, key_ctrl_down, leaves, nullptr, carry<search_next>},
    {key_ctrl_f6, key_ctrl_f6, leaves, nullptr, carry<search_reverse>},
    {key_ctrl_up, key_ctrl_up, leaves, nullptr, carry<search_previous>},
    {key_ctrl_y, key_ctrl_y, leaves, nullptr, carry<twit_dialog>},
    {key_alt_p, key_alt_p, leaves, nullptr, carry<subtopic_set>},
    {'F', 'F', leaves, thread_setup, thread_forward},
    {key_ctrl_f, key_ctrl_f, leaves, thread_setup, thread_forward},
    {key_alt_f, key_alt_f, leaves, thread_setup, thread_forward},
    {'B', 'B', leaves, thread_setup, thread_back},
    {key_ctrl_b, key_ctrl_b, leaves, thread_setup, thread_back},
    {key_alt_b, key_alt_b, leaves, thread_setup, thread_back},
};

}  // namespace

// The row returned lies in a constant table that lasts as long as the program, so the caller may
// keep the pointer and must not free it.
const ReaderKey* reader_key_find(int key)
{
    // Both ends of a range belong to it: '0' and '9' match the same row as '5'.
    for (const ReaderKey& row : reader_keys)
        if (key >= row.first && key <= row.last)
            return &row;
    return nullptr;
}
