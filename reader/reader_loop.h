#pragma once
// The outer half of the reader: the position (area, message, highest seen) and the keys
// that change it. read_message returns every key it does not carry out itself; the reader
// loop carries it out and shows the message it arrives at.
#include "reader/reader_state.h"

#include <cstdint>
#include <string>

// A status box text to show once the next message is on the screen (" Rollover ").
extern std::string& reader_notice;

// Carries out a key returned by read_message; false when reading ends.
bool reader_carry_out(ReaderRun& run, int key);
// Shows the current message in page and runs its command loop; the key to carry out, or 0
// when reading ends (the area became empty).
struct MsgView;
int reader_show_message(ReaderRun& run, MsgView& page);
// The reader status line on the last row.
void reader_status_line(uint16_t highest_seen);

// Moves one message in direction (+1 next, -1 previous), wrapping at the ends with
// " Rollover " or " Rollback ", and on past messages that are skipped. False when reading
// ends.
bool reader_walk(ReaderRun& run, int direction);
// True when the current message is passed over: deleted while deleted ones are hidden, or
// matched by the twit list (an entry with Kill deletes it, unless it is kept).
bool reader_must_skip();

// The area's start message: after its last-read pointer, its header read.
void reader_area_start(ReaderRun& run);
// The area's last-read pointer becomes highest_seen (not in personal mode).
void reader_area_leave(const ReaderRun& run);
// Makes area current (its record, names and per-area state) and counts its messages.
void reader_select_area(uint16_t area);
// F8 (the area selection dialog, by_number) and Alt-A (the area list); false when reading
// ends. Off in personal mode.
bool reader_choose_area(ReaderRun& run, bool by_number);
// "," and "." (table order), "<" and ">" (area numbers); false when reading ends.
bool area_step_table(ReaderRun& run, int direction);
bool area_step_number(ReaderRun& run, int direction);
