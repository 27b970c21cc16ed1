#pragma once
// The user-interface family of base operations: they work on current_area, current_msg
// and current_header, show their problems in boxes and return a plain indication. Used
// only by the user-interface thread.
#include "base/msg_header.h"
#include "platform/file_info.h"

class File;
class TextReadAhead;

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads header current_msg (0 or above msg_count becomes 1) into current_header, or into
// aux_header when aux is set. 0, or -1 when no header was read (the buffer unchanged).
int msg_read_header(bool aux = false);

// Rewrites record current_msg with current_header. Only an existing record is written.
// 0 or -1.
int msg_write_header();

// Changes record current_msg as it stands in the file: under the record's lock it is read
// again, change applies the fields the operation means to change, and it is written back,
// so that what others changed meanwhile is kept. The result is copied into current_header.
// 0, or -1 with the failure shown as msg_write_header shows it (current_header unchanged).
int msg_update_header(const std::function<void(MsgHeader&)>& change);

// Appends current_header as a new record at the end of the header file, which makes it
// message msg_count + 1 even when another writer appended meanwhile; current_msg and
// msg_count become its number. 0 or -1.
int msg_append_header();

// The text of current_header (normalised and unpacked), or none. May write a normalised
// text back in place and rewrite the header (Treated).
std::optional<std::string> msg_read_text();

// The two halves of msg_read_text, for a reader that keeps the text file open over many
// messages. msg_open_text opens current_area's text file read-only and shared, waiting
// out a sharing violation as msg_read_text does; false after its error box.
bool msg_open_text(File& ktext);
// Reads the text of current_header through ktext (at text_offset; the file position is
// not used; through ahead's window when given) into text, reusing its room, and does all
// msg_read_text does after opening. name is the text file's name, for the write-back.
// false when there is no text (text is then empty).
bool msg_read_text_from(File& ktext, const std::string& name, std::string& text, TextReadAhead* ahead = nullptr);

// Appends first, second, body and suffix and one NUL at the end of the text file; status
// receives the offset the text was written at (status.size). Returns text bytes + 2, or 0.
uint16_t msg_append_text(std::string_view first, std::string_view second, std::string_view body,
                         std::string_view suffix, FileInfo& status);

// Writes text over the stored text of current_header (the caller makes sure it fits in
// text_length). Returns text bytes + 2, or 0.
uint16_t msg_rewrite_text(std::string_view text);

// Replaces the text of the current message: in place when it takes at most text_length - 2
// bytes, else appended at the end of the text file; then text_length (bytes + 2),
// text_offset and the header are updated. The text is stored plain (Packed cleared).
// 0 or -1.
int msg_change_text(std::string_view text);

// Marks the current message Deleted and rewrites its header. 0 or -1.
int msg_delete();
