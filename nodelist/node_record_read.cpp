/*
 * Fetches one record by its index position and decodes its first 128 bytes; rec is assigned only
 * on success.
 */
#include "nodelist/node_record.h"

#include "core/globals.h"
#include "nodelist/nodelist.h"
#include "platform/file.h"

NodeReadResult node_record_read(uint32_t entry, NodeRecord& rec)
{
    File dat;
    if (!config.nodelist_dir ||
        dat.open(*config.nodelist_dir + "NODELIST.DAT", FileAccess::read, FileShare::deny_none) != 0)
        return node_read_no_file;
    unsigned char raw[node_record_size];
    // Widened before the multiplication, as a 32-bit product would wrap at 4 GiB.
    const int64_t at = static_cast<int64_t>(entry) * nodelist_record_length;
    if (dat.seek(at, SEEK_SET) != at || dat.read(raw, sizeof raw) != sizeof raw)
        return node_read_short;
    rec = node_record_decode(raw);
    return node_read_ok;
}
