#pragma once
// The area table: loading both generations of the area file, the name checksum and the
// attribute letters.
#include "core/area_record.h"
#include "platform/file.h"

#include <cstdint>
#include <string>
#include <string_view>

// (Re)build area_table and max_area_number from MSGAREAS.KRN (first generation, used when
// TOTALAREAS is not 0) or MSGAREAS.BB2 (second generation). A file found nowhere leaves
// the table as it was; one that exists but cannot be opened ends the program (status 1)
// after the error box " Can't open MSGAREAS.KRN ". False when the file exists nowhere.
bool areas_load_krn();
bool areas_load_bb2();

// Frees the area table and loads the area file again (MSGAREAS.BB2 or MSGAREAS.KRN as at
// start); current_area_rec is the placeholder afterwards, until the area is activated.
void areas_reload();

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no final inversion) of the upper-case form
// of text; "123456789" gives 0x31C3.
uint16_t name_crc16(std::string_view text);

// "[" + 18 characters + "]": the letter of each attribute bit 0..17 of current_area_rec
// that is set ("NAPUEnMaeoXFCGuQ??"), "-" for each that is not.
std::string area_attr_letters();
// The same for a given record (the lists show the letters of every area they list).
std::string area_attr_letters(const AreaRecord& record);

// The first record of area_table with that number, or nullptr.
AreaRecord* area_record_find(uint16_t number);

// Pieces shared by the two loaders.
// Opens the area file for the loader whose default name is own_name (other_name: the
// other generation's). False when the file exists nowhere.
bool area_file_open(File& file, const char* own_name, const char* other_name);
// The two passes over an open area file: count, allocate, then fill a record per line
// that parse accepts (lines of at most max_length characters).
void area_table_load(File& file, size_t max_length, bool (*parse)(std::string& line, AreaRecord& record));
// One line of MSGAREAS.KRN / MSGAREAS.BB2 into record; false drops the line.
bool area_parse_krn(std::string& line, AreaRecord& record);
bool area_parse_bb2(std::string& line, AreaRecord& record);
// The area's address "zone:net/node.point" into record: address_index is 1 + the index in
// config.addresses of that address, or 0. An address of an UPLINK line instead names the
// area's uplink (uplink_index) and the area is written under the first ADDRESS in the
// uplink's zone.
void area_address_set(std::string_view text, AreaRecord& record);
// 1 + the index in config.aliases of the name (without regard to case), or 0.
uint8_t area_alias_index(std::string_view name);
