#pragma once
// The background family of base operations, for worker threads: the area, message and
// buffers are arguments, nothing is shown, and the result is 0 or a numeric code:
//   1 sharing violation that did not end      2 other open error
//   3 no memory for the text                  4 seek failed (or no such record)
//   5 lock not granted                        8 no text (text_length 0)
//  11 read (or write) failed                 12 short header read
//  13 packed text that could not be unpacked (text_length set to 0)
#include "base/msg_header.h"

#include <cstdint>
#include <functional>
#include <string>

// Reads header msg (0 means 1) of area into header, which is zero-filled first.
int tmsg_read_header(uint16_t area, uint16_t msg, MsgHeader& header);

// Rewrites the existing header msg (at least 1) of area.
int tmsg_write_header(uint16_t area, uint16_t msg, const MsgHeader& header);

// Changes the existing header msg (at least 1) of area as it stands in the file: read again
// under the record's lock, change applied, written back; result (when given) receives it.
int tmsg_update_header(uint16_t area, uint16_t msg, const std::function<void(MsgHeader&)>& change,
                       MsgHeader* result = nullptr);

// Reads the text of header (message msg of area) into text, normalised unless the area
// is an ANSI area, and unpacked. A normalised text shorter than stored is written back in
// place and header (text_length, Treated) rewritten as message msg.
int tmsg_read_text(uint16_t area, uint16_t msg, MsgHeader& header, std::string& text, bool ansi_area);
