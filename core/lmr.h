#pragma once
// The last-read pointers of the user: one record per user number in LASTREAD.BBS (TOTALAREAS
// set) or LASTREAD.BB2, total_areas 16-bit little-endian pointers each, user 1 first.
#include <cstdint>
#include <optional>
#include <string>

// Fills last_read from the user's record; a missing file or a short record reads as 0.
void lmr_load();
// Writes last_read into the user's record, growing the file as needed; a file that cannot
// be written stays as it is, without a message.
void lmr_save();

// The last-read pointer of an area, or nullptr for an area without one (0, or numbered
// above TOTALAREAS): the table has no entries past total_areas.
uint16_t* lmr_pointer(uint16_t area);

// msg_path + "LASTREAD.BBS" or "LASTREAD.BB2".
std::string lmr_file_name();
// Byte offset of the record of config.user_number: (user - 1) * total_areas * 2, computed
// in 32 bits. Nothing when there is no such record (user 0, or a record that would reach
// past 4 GB, where the 32-bit offset of the board's own programs wraps).
std::optional<uint32_t> lmr_record_offset();
