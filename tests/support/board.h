#pragma once
// A small message board for the tests of the menus and lists: areas with messages in a
// fresh directory, an area table, the user's names and addresses, and the program's state
// reset as in a fresh process.
#include "base/msg_header.h"
#include "core/area_record.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <string>
#include <vector>

struct BoardMessage {
    std::string from = "Joe Sender";
    std::string to = "All";
    std::string subject = "Hello";
    uint16_t attr = 0;
    uint16_t attr2 = 0;
    std::string text = "Hello there.\r";
};

// n messages "Subject 1" .. "Subject n" from Joe Sender to All.
std::vector<BoardMessage> board_messages(int n);

// Writes the KDATA and KTEXT files of area in dir (replacing old ones).
void board_write_area(const TempDir& dir, uint16_t area, const std::vector<BoardMessage>& messages);

// The header of message msg (1-based) of area as it is on disk.
MsgHeader board_read_header(const TempDir& dir, uint16_t area, uint16_t msg);

// Resets the program state (the search criteria, twit and subtopic lists included): names "Sysop Person" and "Alter Ego", user 1, addresses
// 2:250/1.0@fidonet and 2:250/1.7@fidonet, TOTALAREAS total (MSGAREAS.KRN, LASTREAD.BBS),
// msg_path = dir, no areas, current area 1.
void board_reset(const TempDir& dir, uint16_t total = 10);

// Appends a record to area_table (name_crc computed) and returns its number.
uint16_t board_add_area(uint16_t number, const std::string& name, uint32_t attributes = 0);
