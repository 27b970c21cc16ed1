#pragma once
// FIDOUSER.IDX, the index of the FidoNet user list FIDOUSER.LST, shared by ulmake and
// penmark. Little-endian: the size and modification time of the list it was built from
// (32 bits each), then 5-byte letter entries until the end of the file: the upper-cased
// initial letter and the 32-bit offset of the first line of the run it starts.
#include "platform/file.h"

#include <cstdint>
#include <functional>

inline constexpr const char* user_list_name = "FIDOUSER.LST";
inline constexpr const char* user_index_name = "FIDOUSER.IDX";
inline constexpr unsigned user_index_header_size = 8;
inline constexpr unsigned user_index_entry_size = 5;
// Longest piece of a list line read as one line; longer lines come in pieces of this size.
inline constexpr unsigned user_list_line_max = 289;
// ulmake reports its progress after every this many lines.
inline constexpr unsigned user_index_progress_lines = 500;

// The status of the list the index was built from, as stored in its header.
struct UserIndexHeader {
    uint32_t list_size = 0;
    uint32_t list_mtime = 0;
};

enum UserIndexBuildResult { userindex_built = 0, userindex_read_error = -1, userindex_write_error = -2 };

// Called with the number of lines read so far after every user_index_progress_lines lines.
using UserIndexProgress = std::function<void(uint32_t lines)>;

// Reads the header of an open index. False when the file is shorter than the header.
bool userindex_read_header(File& index, UserIndexHeader& header);

// Writes the letter entries of the whole list from offset 8 on, then the header with the
// status given. The index is written where it stands; callers empty it first.
UserIndexBuildResult userindex_build(File& list, File& index, const UserIndexHeader& status,
                                     const UserIndexProgress& progress = {});

// Reads the letter entries from offset 8 on up to the first one for letter. True and the
// offset of its run when there is one.
bool userindex_find_letter(File& index, unsigned char letter, uint32_t& offset);
