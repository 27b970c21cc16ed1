#pragma once
// The twit list of the current area: senders, addressees, subjects and origin addresses
// whose messages the user does not want to see. Kept in "assholes.nnn" beside the base:
// one entry a line, the text with its blanks written as "_", a blank, the flag letters
// (F From, T To, K Kill, N No import, A Address, S Subject), a blank and the expiry in
// seconds since 1970 (0 = never), each line ended by CR LF.
#include "base/msg_header.h"
#include "ui/form.h"

#include <cstdint>
#include <string>
#include <vector>

enum TwitFlags : uint8_t {
    twit_from = 0x01,
    twit_to = 0x02,
    twit_kill = 0x04,
    twit_no_import = 0x08,  // carried and written back; nothing here tests it
    twit_subject = 0x10,
    twit_address = 0x20,
};

struct TwitEntry {
    std::string text;     // a name, a subject or an address text
    uint8_t flags = 0;    // TwitFlags
    int64_t expiry = 0;   // seconds since 1970; 0 = never
};

// The entries of the current area in file order, new ones at the end.
extern std::vector<TwitEntry>& twit_list;

// The boxes and the days text of the " Make an asshole " dialog, kept for the program run.
struct TwitBoxes {
    char from[2] = {check_on, 0};
    char to[2] = {check_off, 0};
    char subj[2] = {check_off, 0};
    char addr[2] = {check_off, 0};
    char kill[2] = {check_off, 0};
    char no_import[2] = {check_on, 0};
    char days[7] = "30";
};
extern TwitBoxes& twit_boxes;

// The twit file of an area: msg_path + "assholes." + three lower-case hex digits.
std::string twit_file_name(uint16_t area);
// Replaces twit_list with the area's file (empty when there is none). Entries past their
// expiry are dropped, and the file is then written again without them.
void twit_load(uint16_t area);
// Writes twit_list to the area's file; an empty list leaves no file.
void twit_save(uint16_t area);
// Empties twit_list; the file stays.
void twit_free();
// The first entry matching the header, or null. Address entries take part only with
// with_address.
const TwitEntry* twit_match(const MsgHeader& header, bool with_address);
// The " Make an asshole " dialog for current_header; saves the list when it changed.
void twit_dialog();
// Makes or updates one entry for a dialog key: with the flags a new entry gets, the flags
// an equal entry gains, and the expiry both get.
void twit_add(const std::string& key, uint8_t new_flags, uint8_t added_flags, int64_t expiry);
