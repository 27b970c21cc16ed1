/*
 * Replaces the first 128 bytes of one record after comparing the net and node stored there with
 * the caller's. Check and write share one open of the file, and any bytes of the record past 128
 * stay as they were.
 */
#include "nodelist/node_tools.h"

#include "core/globals.h"
#include "nodelist/nodelist.h"
#include "nodelist/userindex/little_endian.h"
#include "platform/file.h"

#include <cstdio>

NodeWriteResult node_record_write(uint32_t entry, const NodeRecord& rec, uint16_t net, uint16_t node)
{
    File dat;
    if (!config.nodelist_dir ||
        dat.open(*config.nodelist_dir + "NODELIST.DAT", FileAccess::read_write, FileShare::deny_read) != 0)
        return NodeWriteResult::cant_open;
    const int64_t at = static_cast<int64_t>(entry) * nodelist_record_length;
    unsigned char head[4];
    if (dat.seek(at, SEEK_SET) != at || dat.read(head, sizeof head) != sizeof head)
        return NodeWriteResult::write_error;
    if (get_le16(head) != net || get_le16(head + 2) != node)
        return NodeWriteResult::moved;
    unsigned char raw[node_record_size];
    node_record_encode(rec, raw);
    // Reading head left the position at at + 4, so it is set back first.
    if (dat.seek(at, SEEK_SET) != at || dat.write(raw, sizeof raw) != sizeof raw)
        return NodeWriteResult::write_error;
    return NodeWriteResult::written;
}
