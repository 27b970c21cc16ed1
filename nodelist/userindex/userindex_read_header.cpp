/*
 * Decodes the two header fields from the start of the index, leaving header untouched when the
 * read falls short.
 */
#include "nodelist/userindex/little_endian.h"
#include "nodelist/userindex/user_index.h"

bool userindex_read_header(File& index, UserIndexHeader& header)
{
    unsigned char raw[user_index_header_size];
    if (index.seek(0, SEEK_SET) != 0 || index.read(raw, sizeof raw) != sizeof raw)
        return false;
    header.list_size = get_le32(raw);
    header.list_mtime = get_le32(raw + 4);
    return true;
}
