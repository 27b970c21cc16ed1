#pragma once
// Jumping between areas and messages: the area and message lists, the two selection
// dialogs, and the choices of the user's name, address and message base directory.
// Every change of current_area goes through area_activate.
#include "base/msg_header.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AreaRecord;

// Sets up current_area: its record (or the placeholder for a number without one), the user
// name and address in force there. Does nothing while current_area is 0.
void area_activate();
// current_area = area, activated, msg_count counted.
void area_change(uint16_t area);

// The scrolling list of all areas; returns the chosen area (current and counted), or on
// ESC the area that was current before.
uint16_t area_list();
// The scrolling list of the current area's headers; returns the chosen message (also made
// current_msg), or on ESC the message that was current. The header is not read.
uint16_t msg_list();
// The " Message Selection " dialog; returns current_msg, changed when a valid number was
// given.
uint16_t msg_select();
// The " Area Selection " dialog; returns current_area (changed, counted, activated and its
// header read when an area was given).
uint16_t area_select();
// Validator of the area field of area_select: 0 accepts (and fills the Msg # field), else
// " Invalid area number ".
int area_field_check(char* buffer);

// The " Select default msg path " list: saves the pointers of the old base, loads those of
// the new one and its area file.
void select_msg_path();
// Choose current_user_name and current_address from the configured names and addresses.
void select_name();
void select_address();

// The area of that name: the name_crc of the text first, then the names compared without
// regard to case. 0 when no area has that name.
uint16_t area_find_by_name(std::string_view name);
// The area a typed text names: its number (atoi rules) after blanks and tabs at both ends
// are removed, or, for a text whose number is 0 and that does not start with "0", the area
// of that name. 0 when there is none.
uint16_t area_text_number(std::string_view text);

// The line of the area list for an area record with count messages.
std::string area_list_line(const AreaRecord& record, uint16_t count);
// The line of the message list for message msg with its header. In the reply tree, rails
// (the line-drawing cells of its depth) stand before the subject, which then has
// subject_width columns less theirs.
std::string msg_list_line(uint16_t msg, const MsgHeader& header, std::string_view rails = {},
                          int subject_width = 34);

// A list window of lines at (x, y) for the three choices above: the index of the chosen
// line, or -1 for ESC. Shows at most rows - 2 lines; other keys sound error_beep.
int choose_line(int x, int y, int width, const char* title, const char* help_key, int help_x, int help_y,
                const std::vector<std::string>& lines);
