/*
 * Ties each key and menu code to the functions that carry it out, through one table of rows that
 * reader_key_find searches and the menus are built from. While a message is on the screen a row's
 * on_message runs; once the message has been left, the reader loop runs in_loop, and true from it
 * leads on to the message current_msg then names. The functions share current_msg, read_direction
 * and the thread walk's thread_start and thread_with. One that sets current_msg itself calls
 * msg_read_header straight after, or the header in memory would still belong to the message
 * before.
 */
#include "reader/reader_keys.h"

#include "base/msg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "nodelist/node_tools.h"
#include "platform/console_write.h"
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
#include "ui/services.h"
#include "ui/ui_state.h"

#include <cstdlib>
#include <iterator>

namespace {

using KeyAction = void (*)();

// Gives Space a row of its own, so that it is found as a known key and stays on the message.
void nothing() {}

// A command that stays on the message and needs nothing but to run.
template <KeyAction action>
int stay(MsgView&, int, int&)
{
    // The action is a template argument, so each use is a plain function of the on_message type,
    // which the table can point to. The view, the key and next_key do not reach the action; a
    // command that needs one of them is written out, as rotate is.
    action();
    return command_stay;
}

// The in_loop counterpart of stay. It returns true whatever the action did, so reading goes on
// even after a dialog that changed nothing. A command that can end reading needs a function that
// passes on its own result, as kill_junk does.
template <KeyAction action>
bool carry(ReaderRun&, int)
{
    action();
    return true;
}

// The text is changed in place in the view, so a second Tab turns the letters back: A becomes N,
// then A again. The view goes back to its top after the change, not before, so that the page is
// made from the changed text.
int rotate(MsgView& view, int, int&)
{
    rot13_text(view.text);
    view_from_top(view);
    return command_stay;
}

// Asks for command_reprepare where the other toggles return command_stay, because the flag decides
// which lines the message is shown with and the prepared text no longer fits it.
int toggle_kludges(MsgView&, int, int&)
{
    show_kludges = !show_kludges;
    return command_reprepare;
}

void toggle_dates()
{
    config.sea_dates = !config.sea_dates;
    status_box_titled(" Date type ", config.sea_dates ? " Sea " : " Fido ");
}

// The setting says skip while the box speaks of the view, so the two are opposite: skip_deleted 1
// shows OFF. reader_must_skip reads the setting when a message is about to be shown, so a deleted
// message already on the screen stays there until it is left.
void toggle_deleted_view()
{
    config.skip_deleted = config.skip_deleted ? 0 : 1;
    status_box_titled(" Toggled Deleted View ", config.skip_deleted ? " OFF " : " ON ");
}

void toggle_origin()
{
    config.use_default_origin = !config.use_default_origin;
    status_box(config.use_default_origin ? " Always using default origin line"
                                         : " Looking up origin lines in ORIGINS.BBS ");
}

// The flag is negative and the box positive: no_wrap_at_save true is reported as wrapping OFF.
void toggle_wrap()
{
    no_wrap_at_save = !no_wrap_at_save;
    status_box_titled(" Toggled Wrapping ", no_wrap_at_save ? " OFF " : " ON ");
}

void load_pointers() { lmr_load(); }
void save_pointers() { lmr_save(); }

// std::exit does not return to the reader loop, so nothing after this call gets a turn: the
// pointers are saved first, and the screen is given back before the program ends.
int exit_now(MsgView&, int, int&)
{
    lmr_save();
    ui_stop();
    std::exit(0);
}

// Runs while the message the walk sets out from is still current. The key is returned unchanged,
// so the reader loop finds the same row again and goes on with its thread_forward or thread_back.
int thread_setup(MsgView&, int key, int&)
{
    thread_key_setup(key);
    return key;
}

// Ends the walk without moving, unlike thread_return, which goes back first. The header is drawn
// after both values are cleared, so that it shows the state without a walk.
void thread_forget()
{
    thread_start = 0;
    thread_with.clear();
    draw_header(false);
    draw_header_names();
}

// A chosen item is carried out as its key; an item no key gives is carried out here.
int open_menu(MsgView& view, int, int& next_key)
{
    // Menu codes come from the key table, so the lookup for a code above 255 finds its row and
    // needs no null test. Such a row must have an on_message, and its result is dropped here: an
    // item without a key can neither leave the message nor ask for command_reprepare. A lower code
    // goes into next_key and is treated like the key itself, so the item for Alt-L leaves the
    // message as Alt-L does.
    const int code = reader_menu();
    if (code > 255)
        reader_key_find(code)->on_message(view, code, next_key);
    else
        next_key = code;
    return command_stay;
}

// Moves already while the message is being left, so the row has no in_loop and the loop simply
// shows the new position. reader_show_message allows for this: it goes back to the message that
// was shown before it asks about a receipt.
int first_message(MsgView&, int key, int&)
{
    current_msg = 1;
    msg_read_header();
    return key;
}

int last_message(MsgView&, int key, int&)
{
    current_msg = msg_count;
    msg_read_header();
    return key;
}

// read_direction outlives this step. When the message arrived at has to be skipped,
// reader_show_message uses it to choose between Ctrl-PgDn and Ctrl-PgUp, so it is set before the
// walk.
bool next_message(ReaderRun& run, int)
{
    read_direction = 1;
    return reader_walk(run, 1);
}

bool previous_message(ReaderRun& run, int)
{
    read_direction = -1;
    return reader_walk(run, -1);
}

// False makes reader_run leave its loop, after which it still calls reader_area_leave for the
// area's pointer.
bool end_reading(ReaderRun&, int) { return false; }

bool edit_header(ReaderRun& run, int) { return reader_header_edit(run, false); }
bool kill_junk(ReaderRun& run, int) { return reader_kill_junk(run); }

// The entry's key code goes into next_key, just as open_menu passes on the codes up to 255.
int custom_menu(MsgView&, int, int& next_key)
{
    next_key = reader_hooks.custom_menu();
    return command_stay;
}
bool edit_attributes(ReaderRun& run, int) { return reader_header_edit(run, true); }

// Back to where the thread walk started.
void thread_return()
{
    // A thread_start of 0 means no walk is under way; the position is then left alone. The start
    // has to be used before it is cleared below.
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
    // When the step gives 0 and the message is still the one the walk began at, the start is
    // dropped, so Alt-Q has no walk to undo. With thread_start 12 and current_msg 12 it becomes 0;
    // with current_msg 15 it stays 12, and Alt-Q still leads back to 12.
    if (thread_step('F', thread_with) == 0 && thread_start == current_msg)
        thread_start = 0;
    return true;
}

bool thread_back(ReaderRun&, int)
{
    // The start is dropped under the same condition as in thread_forward, so a walk may mix both
    // directions and keep one starting point.
    if (thread_step('B', thread_with) == 0 && thread_start == current_msg)
        thread_start = 0;
    return true;
}

// The header is read again whether or not the dialog moved the position, so it matches current_msg
// in either case.
void select_message()
{
    msg_select();
    msg_read_header();
}

void list_messages()
{
    msg_list();
    msg_read_header();
}

// One function serves two rows: F8 asks for a number, and the other key of the pair, Alt-A, opens
// the list.
bool choose_area(ReaderRun& run, int key) { return reader_choose_area(run, key == key_f8); }
bool previous_in_table(ReaderRun& run, int) { return area_step_table(run, -1); }
bool next_in_table(ReaderRun& run, int) { return area_step_table(run, 1); }
bool previous_by_number(ReaderRun& run, int) { return area_step_number(run, -1); }
bool next_by_number(ReaderRun& run, int) { return area_step_number(run, 1); }

void search_first() { msg_search(0, false); }
void search_next() { msg_search(1, false); }
void search_reverse() { msg_search(1, true); }
void search_previous() { msg_search(0x81, false); }
void subtopic_set() { subtopic_dialog(last_subtopic); }

// The slot of a save-position key: Alt-1 .. Alt-8 are 1 .. 8, Alt-9 is 9, Alt-0 is 0.
bool save_position(ReaderRun& run, int key)
{
    // The codes of Alt-1 to Alt-8 follow one another, so Alt-3 gives 2 + 1 = 3. Alt-9 and Alt-0
    // lie outside that run and are tested first. The slot must stay within 0 to 9, which the key
    // ranges of the row ensure.
    const int slot = key == key_alt_9 ? 9 : key == key_alt_0 ? 0 : key - key_alt_1 + 1;
    run.saved_pos[slot] = current_msg;
    return true;
}

bool restore_position(ReaderRun& run, int key)
{
    // The digit is the slot: '7' - '0' is 7. A stored 0 counts as an empty slot, and a number
    // above msg_count does not exist in the area as it is now; in both cases the position stays
    // and the same message is shown again.
    const uint16_t msg = run.saved_pos[key - '0'];
    if (msg != 0 && msg <= msg_count) {
        current_msg = msg;
        msg_read_header();
    }
    return true;
}

// Steps through 0 to last and round again: with last 7, 6 becomes 7 and 7 becomes 0. A value
// already above last also goes to 0, so the colour comes back into range.
void cycle(uint8_t& colour, int last)
{
    colour = colour >= last ? 0 : static_cast<uint8_t>(colour + 1);
}

// Ctrl-F1 .. Ctrl-F5 and Ctrl-F8 step the text, header and status colours.
bool cycle_colour(ReaderRun&, int key)
{
    // Foregrounds run to 15 and backgrounds to 7. The row leaves the message although the position
    // does not change, because reader_show_message then draws the header and sends the text
    // colours afresh from the config.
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

// A row's move and its functions must agree. Rows that stay have an on_message and no in_loop;
// rows that leave have an in_loop, except Ctrl-Home and Ctrl-End, whose on_message has set the
// position already.
constexpr KeyMove stays = KeyMove::stays, leaves = KeyMove::leaves;

// The hook is a variable filled in at start-up and cannot be a template argument of stay, so this
// function reads it at each call.
void breakdown() { reader_hooks.breakdown(); }

// Never returns, so the stay wrapper around it does not reach its own return. The screen is given
// back first, so that the line is written after the reader's display has ended; the length leaves
// out the closing zero byte.
[[noreturn]] void refund()
{
    ui_stop();
    const char text[] = "\r\n$0.00 <=-Here's your refund.  Don't use it anymore.\r\n";
    console_write(text, sizeof text - 1);
    std::exit(255);
}

// In the order of the menus: the items of " Msgs ", with the items of " Post " around the
// header editor, which both show; then " Areas ", " mIsc " and the positions. Rows no menu
// shows stand beside their kin.
const ReaderKey reader_keys[] = {
    {{key_alt_l}, "Alt-L", "the message list", in_msgs, " Point & Shoot (aL) ",
     leaves, nullptr, carry<list_messages>},
    {{key_f9}, "F9", "go to a message by its number", in_msgs, " Enter New # (F9) ",
     leaves, nullptr, carry<select_message>},
    {{key_ctrl_pgdn, key_right}, "Ctrl-PgDn, Right", "next message", in_msgs, " Next (^PGDN) ",
     leaves, nullptr, next_message},
    {{key_ctrl_pgup, key_left}, "Ctrl-PgUp, Left", "previous message", in_msgs, " Previous (^PGUP) ",
     leaves, nullptr, previous_message},
    {{'F', key_ctrl_b}, "F, Ctrl-B", "follow the thread forward (to the replies)", in_msgs,
     " Thread Forward (F) ", leaves, thread_setup, thread_forward},
    {{'B', key_ctrl_f}, "B, Ctrl-F", "follow the thread back (to what it answers)", in_msgs,
     " Thread Back (B) ", leaves, thread_setup, thread_back},
    {{key_alt_f}, "Alt-F", "thread forward, following the same text", in_no_menu, nullptr,
     leaves, thread_setup, thread_forward},
    {{key_alt_b}, "Alt-B", "thread back, following the same text", in_no_menu, nullptr,
     leaves, thread_setup, thread_back},
    {{key_alt_q}, "Alt-Q", "back to where the thread walk started", in_no_menu, nullptr,
     leaves, nullptr, carry<thread_return>},
    {{key_ctrl_q}, "Ctrl-Q", "end the thread walk here", in_no_menu, nullptr,
     stays, stay<thread_forget>, nullptr},
    {{key_alt_r}, "Alt-R", "exclude this thread from the reading", in_no_menu, nullptr,
     stays, stay<exclude_thread>, nullptr},
    {{key_f6}, "F6", "search with new criteria", in_msgs, " Selective (F6) ",
     leaves, nullptr, carry<search_first>},
    {{key_ctrl_l, key_ctrl_down}, "Ctrl-L, Ctrl-Down", "next match of the last search", in_msgs,
     " Next Match (^L) ", leaves, nullptr, carry<search_next>},
    {{key_ctrl_d, key_delete}, "Ctrl-D, Del", "delete or undelete the message", in_msgs, " Delete (^D) ",
     stays, stay<toggle_deleted>, nullptr},
    {{'E', key_ctrl_f7}, "E, Ctrl-F7", "edit the message's attributes", in_msgs, " Edit Attr (aF7) ",
     leaves, nullptr, edit_attributes},
    {{'R', key_f5}, "R, F5", "reply", in_post, " Reply (R) ",
     leaves, nullptr, reader_write},
    {{key_f3}, "F3", "edit the text of this message", in_post, " Edit Text (F3) ",
     leaves, nullptr, reader_write},
    {{key_f7}, "F7", "edit the message's header", in_msgs | in_post, " Edit Hdr (F7) ",
     leaves, nullptr, edit_header},
    {{'W', key_f4}, "W, F4", "write a new message", in_post, " New Msg (W) ",
     leaves, nullptr, reader_write},
    {{key_ctrl_r}, "Ctrl-R", "reply to an echo message by netmail", in_post,
     " Net Reply To Echo Msg (^R) ", leaves, nullptr, reader_write},
    {{key_alt_w}, "Alt-W", "write a new message from a file", in_no_menu, nullptr,
     leaves, nullptr, reader_write},
    {{key_ctrl_e, key_f11}, "Ctrl-E, F11", "export the message", in_msgs, " Export Msg (^E) ",
     stays, stay<export_dialog>, nullptr},
    {{'+'}, "+", "print the message", in_msgs, " Print Msgs (+) ",
     stays, stay<print_message>, nullptr},
    {{key_f10}, "F10", "move, forward or copy the message", in_msgs, " Move/Forward (F10) ",
     leaves, nullptr, reader_move_forward},
    {{key_f2}, "F2", "scan the headers", in_msgs, " Scan Msgs (F2) ",
     leaves, nullptr, carry<msg_scanner>},
    {{key_ctrl_home}, "Ctrl-Home", "first message", in_msgs, " First Msg (^HOME) ",
     leaves, first_message, nullptr},
    {{key_ctrl_end}, "Ctrl-End", "last message", in_msgs, " Last Msg (^END) ",
     leaves, last_message, nullptr},
    {{'V'}, "V", "view the associated file", in_msgs, " View Assoc File (V) ",
     stays, stay<view_assoc_file>, nullptr},
    {{key_ctrl_f6}, "Ctrl-F6", "search in the other direction", in_msgs, " Reverse Search (^F6) ",
     leaves, nullptr, carry<search_reverse>},
    {{key_ctrl_up}, "Ctrl-Up", "previous match of the last search", in_no_menu, nullptr,
     leaves, nullptr, carry<search_previous>},
    {{key_alt_m}, "Alt-M", "tag or untag the message", in_msgs, " Tag Msg (aM) ",
     stays, stay<toggle_tagged>, nullptr},
    {{key_tab}, "Tab", "rot13 the text", in_msgs, " Rotate msg (TAB) ",
     stays, rotate, nullptr},

    {{key_alt_a}, "Alt-A", "the area list", in_areas, " Point & Shoot (aA) ",
     leaves, nullptr, choose_area},
    {{key_f8}, "F8", "go to an area by its number", in_areas, " Enter New # (F8) ",
     leaves, nullptr, choose_area},
    {{'>'}, ">", "next area by number", in_areas, " Next (>)",
     leaves, nullptr, next_by_number},
    {{'<'}, "<", "previous area by number", in_areas, " Previous (<) ",
     leaves, nullptr, previous_by_number},
    {{'.'}, ".", "next area of the area table", in_no_menu, nullptr,
     leaves, nullptr, next_in_table},
    {{','}, ",", "previous area of the area table", in_no_menu, nullptr,
     leaves, nullptr, previous_in_table},
    {{key_ctrl_y}, "Ctrl-Y", "hide a sender (the twit list)", in_areas, " Make an asshole (^Y) ",
     leaves, nullptr, carry<twit_dialog>},
    {{key_alt_y, key_f12}, "Alt-Y, F12", "empty the twit list", in_areas, " Free assholes (aY) ",
     stays, stay<twit_free>, nullptr},
    {{key_alt_p}, "Alt-P", "set a subtopic", in_areas, " Set Subtopic (aP) ",
     leaves, nullptr, carry<subtopic_set>},
    {{key_menu_free_subtopics}, nullptr, nullptr, in_areas, " Free Subtopics ",
     stays, stay<subtopic_free>, nullptr},

    {{key_esc, 'Q'}, "ESC, Q", "leave the reader", in_misc, " Quit/Cont (ESC) ",
     leaves, nullptr, end_reading},
    {{key_ctrl_w}, "Ctrl-W", "wrapping at save on or off", in_misc, " Toggle Wrap (^W) ",
     stays, stay<toggle_wrap>, nullptr},
    {{key_ctrl_o}, "Ctrl-O", "always the default origin, or ORIGINS.BBS", in_misc,
     " Toggle Origin (^O) ", stays, stay<toggle_origin>, nullptr},
    {{key_alt_o}, "Alt-O", "edit the default origin line", in_misc, " Edit Default Origin (aO) ",
     stays, stay<reader_origin_dialog>, nullptr},
    {{key_ctrl_t}, "Ctrl-T", "show or hide kludge and SEEN-BY lines", in_misc,
     " Toggle Kludge Lines (^T) ", stays, toggle_kludges, nullptr},
    {{key_alt_s}, "Alt-S", "save the last-read pointers", in_misc, " Save LMRs (aS) ",
     stays, stay<save_pointers>, nullptr},
    {{key_ctrl_a}, "Ctrl-A", "load the last-read pointers", in_misc, " Load LMRs (^A) ",
     stays, stay<load_pointers>, nullptr},
    {{key_ctrl_k}, "Ctrl-K", "kill junk messages", in_misc, " Kill Junk (^K) ",
     leaves, nullptr, kill_junk},
    {{key_alt_t}, "Alt-T", "choose the name you write as", in_misc, " Toggle Current Name (aT) ",
     stays, stay<select_name>, nullptr},
    {{key_alt_d}, "Alt-D", "show or hide deleted messages", in_misc, " Toggle Delete View (aD) ",
     stays, stay<toggle_deleted_view>, nullptr},
    {{key_alt_c}, "Alt-C", "choose the address you write from", in_misc, " Change Address (aC) ",
     stays, stay<select_address>, nullptr},
    {{key_alt_n}, "Alt-N", "review the nodelist", in_misc, " NodeList Review (aN) ",
     stays, stay<reader_nodelist_review>, nullptr},
    {{key_alt_v}, "Alt-V", "store the decrypted text unencrypted", in_misc,
     " Rewrite unencrypted (aV) ", stays, stay<rewrite_unencrypted>, nullptr},
    {{key_alt_x}, "Alt-X", "save the pointers and end the program", in_misc, " Exit NOW (aX) ",
     stays, exit_now, nullptr},
    {{'\\'}, "\\", "the custom menu", in_misc, " Custom menu (\\) ",
     stays, custom_menu, nullptr},
    {{key_menu_breakdown}, nullptr, nullptr, in_misc, " Breakdown Echo ",
     stays, stay<breakdown>, nullptr},
    {{key_menu_node_editor}, nullptr, nullptr, in_misc, " Edit nodelist entry ",
     stays, stay<node_editor>, nullptr},
    {{key_menu_complaint}, nullptr, nullptr, in_misc, " Send complaint to author ",
     stays, stay<refund>, nullptr},
    {{key_menu_codepage}, nullptr, nullptr, in_misc, " Change codepage ",
     stays, stay<select_codepage>, nullptr},
    {{key_ctrl_n}, "Ctrl-N", "the sender's nodelist entry", in_misc, " Node Info. (^N) ",
     stays, stay<node_info>, nullptr},
    {{'T'}, "T", "Fido or Sea dates", in_no_menu, nullptr,
     stays, stay<toggle_dates>, nullptr},
    {{key_ctrl_f10}, "Ctrl-F10", "the variable dump", in_no_menu, nullptr,
     stays, stay<variable_dump>, nullptr},
    {{'/'}, "/", "the menus of every command", in_no_menu, nullptr,
     stays, open_menu, nullptr},
    {{' '}, "Space", "nothing: waits for the next key", in_no_menu, nullptr,
     stays, stay<nothing>, nullptr},

    {{key_alt_0, {key_alt_1, key_alt_8}, key_alt_9}, "Alt-0 .. Alt-9", "save a position (0 .. 9)",
     in_save_pos, nullptr, leaves, nullptr, save_position},
    {{{'0', '9'}}, "0 .. 9", "go back to a saved position", in_restore_pos, nullptr,
     leaves, nullptr, restore_position},
    {{{key_ctrl_f1, key_ctrl_f5}, key_ctrl_f8}, "Ctrl-F1 .. F5, F8", "step the colours of the text, header, status",
     in_no_menu, nullptr, leaves, nullptr, cycle_colour},
};

}  // namespace

// The span refers to the constant table itself, so it and the row pointers handed out below stay
// valid for the whole run.
std::span<const ReaderKey> reader_key_table() { return reader_keys; }

// The first row with a fitting run wins, so a code listed in two rows would reach only the upper
// one. Unused runs are 0 to -1 and match nothing, not even key 0. For '7' the run '0' to '9' fits
// and gives the row of restore_position.
const ReaderKey* reader_key_find(int key)
{
    for (const ReaderKey& row : reader_keys)
        for (const KeyRun& run : row.keys)
            if (key >= run.first && key <= run.last)
                return &row;
    return nullptr;
}
