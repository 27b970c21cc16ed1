#pragma once
// Writing a message: the pending header of a new message or a reply, the editor, the
// pre-save menu and the save that appends the text and its header to the area's base
// files under the base's locks.
#include "base/msg_header.h"

#include <cstdint>
#include <string>

// The kinds of prepare_header.
enum PrepareKind : uint8_t {
    prepare_reply = 0x01,
    prepare_net_reply = 0x08,  // a netmail reply to an echomail message
    prepare_new = 0x80,
};

// Sets up current_header for a new message or a reply (was_to, from and date are those of
// the message answered, null for a new message), runs the header editor on it and writes
// MSGTMP.INF when MAKEINFO is on. 27 when the editor was left with ESC, otherwise 196.
int prepare_header(uint8_t kind, const char* was_to, const char* from, const char* date);

// Has the text of current_header written into file_name (MSGTMP when empty), offers the
// pre-save menu and stores the message, or abandons it. After a save the message written
// is current_msg and current_header.
void compose_message(const std::string& file_name = {});

// The last key typed at "Enter encryption key:".
extern std::string& compose_crypt_key;

// Writes MSGTMP.INF for the message about to be written; false when it cannot be created.
bool write_info_file(uint8_t kind, const std::string& was_to, const std::string& from, const std::string& date);

// The serial of a MSGID kludge: the time in seconds shifted left by 8 and a count within the
// second, never repeated on this board (a locked state file in the base directory carries
// the last serial across runs and between processes).
uint32_t msgid_serial();
// The name of that state file in the base directory.
inline constexpr const char* msgid_state_name = "MSGIDSER.DAT";

// The kludge lines of current_header in the current area, in their stored order: those
// before and after the lines that name the destination (TOPT, INTL, DOMAIN), which every
// copy of the message has of its own address. Empties reply_msgid and assoc_file as the
// save does. With copies (carbons or a bomb run) no MSGTO line is written, since the
// copies go to other addresses.
struct MessageKludges {
    std::string before, after;
    // The lines of a copy addressed as h.
    std::string lines(const MsgHeader& h) const;
};
MessageKludges message_kludges(bool encrypt, bool copies = false);
// The kludge lines that address a message to the destination of h: TOPT, INTL and DOMAIN
// in a netmail area, nothing elsewhere.
std::string destination_kludges(const MsgHeader& h);

// Line ends to CR (a lone LF becomes CR, CR LF stays one CR), TAB to a blank, the
// end-of-file mark removed, and the soft return 0x8D removed unless the text is UTF-8 or
// carries a CHRS kludge of a multi-byte set.
void clean_message_text(std::string& text);
// Tear and origin lines the user wrote into an echomail text are made harmless: the "*" of
// "\r * Origin: " becomes "@", the second dash of "\r---\r" and "\r--- " becomes "=".
void neutralise_tear_origin(std::string& text);

// Joins the lines of MSGTMP an external editor broke only because they were long (WRAPLEN):
// 0 when done, 1 when there was nothing to do, 2 when MSGTMP.BAK could not be written.
int rewrap_file();

// The " Import message " dialog: 1 when MSGTMP now holds a copy of the file the user named.
int import_message_dialog();

// Copies text into a file the next message does not remove (MSGKEEP.000, .001 ...) in the
// current directory; its name, or empty when none could be written.
std::string keep_text(const std::string& text);
// Moves the file there instead; its new name, or empty when it could not be moved.
std::string keep_file(const std::string& name);

// The reader's and main menu's writing commands.
// W, F4 and the main menu's W; with import (Alt-W) the text comes from a file.
void write_new_message(bool import);
// R and F5; with net (Ctrl-R) a netmail reply to an echomail message.
void write_reply(bool net);
// F3: the text of the message on screen edited and saved again.
void edit_message_text();
