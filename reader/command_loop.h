#pragma once
// The inner half of read_message: preparing a text for display and the command loop that
// handles the commands staying on the current message.
#include "reader/msg_view.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Menu;
struct MouseEvent;

// Results of a reader key's work on the message besides a key to leave it with.
inline constexpr int command_stay = 0;        // handled; wait for the next key
inline constexpr int command_not_here = -1;   // a key of the reader loop, or unknown
inline constexpr int command_reprepare = -2;  // read the text again and show it from the top

// The value of the kludge ^A keyword: from skip characters after the keyword up to its CR,
// without blanks and tabs at either end, at most max characters; empty when missing.
std::string kludge_value(std::string_view text, std::string_view keyword, size_t max, size_t skip = 0);
// The text inside the "(...)" at the end of the last origin line (" * Origin:" after a
// CR), or false when there is none.
bool origin_line_address(std::string_view text, std::string& address);
// Takes the origin address of current_header (and orig_domain) from the MSGID kludge or
// the origin line, and the thread values; writes the header back when it changed.
void fix_origin_address(std::string_view text);
// Steps 1 to 14 of preparing: reads and prepares the text. 0 when the message is to be
// shown, else the key read_message returns without showing it.
int prepare_message(MsgView& view, uint16_t& highest_seen);
// The command loop on a shown message; returns the key for the reader loop, or
// command_reprepare. highest_seen is what the status line shows, for drawing it again.
int command_loop(MsgView& view, uint16_t highest_seen);
// The reader's screen drawn again at the present size (after a resize of the terminal):
// the status line, the header, the page from its first line and the scroll indicator.
void reader_redraw(MsgView& view, uint16_t highest_seen);
// Waits for a key or a click of the reader (clicks by the mouse table, with key repeat
// while button 1 stays down on a scroll position).
int reader_wait_key();
// The key of a press by the reader's mouse table, or 0; repeats tells whether holding the
// button repeats it.
int reader_click_key(const MouseEvent& event, bool& repeats);

void toggle_deleted();
void toggle_tagged();
// The full name of the associated file, a bare name in the area's file area, or empty when
// it cannot be located (reported in a box when report is set). A name with a directory in
// it is refused, always with a box.
std::string assoc_file_path(bool report);
void view_assoc_file();
void rewrite_unencrypted();
void exclude_thread();
// The first half of a thread key (F, B, Ctrl-F, Ctrl-B, Alt-F, Alt-B): starts a walk when
// none is under way and takes the MSGID or REPLY value it follows.
void thread_key_setup(int key);
void variable_dump();
void node_info();
// The pull-down menus, made from the key table; the code of the chosen item, or 0.
int reader_menu();
// The menus of the bar, made once from the rows of the key table that show them.
const Menu* reader_menus();
