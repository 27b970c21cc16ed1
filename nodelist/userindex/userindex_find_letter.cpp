/*
 * Scans the letter entries in file order, a block of 512 at a time, and stops at the first match,
 * so a letter with several runs yields its earliest entry.
 */
#include "nodelist/userindex/little_endian.h"
#include "nodelist/userindex/user_index.h"

bool userindex_find_letter(File& index, unsigned char letter, uint32_t& offset)
{
    if (index.seek(user_index_header_size, SEEK_SET) != user_index_header_size)
        return false;
    // Whole entries only: a torn entry at the end of a damaged file is ignored.
    unsigned char block[user_index_entry_size * 512];
    for (;;) {
        const int64_t n = index.read(block, sizeof block);
        if (n < static_cast<int64_t>(user_index_entry_size))
            return false;
        const size_t entries = static_cast<size_t>(n) / user_index_entry_size;
        for (size_t i = 0; i < entries; ++i) {
            const unsigned char* e = block + i * user_index_entry_size;
            if (e[0] == letter) {
                offset = get_le32(e + 1);
                return true;
            }
        }
        // A full block of 2560 bytes may have more entries behind it; a shorter one ends the
        // search, with offset left as it was.
        if (static_cast<size_t>(n) < sizeof block)
            return false;
    }
}
