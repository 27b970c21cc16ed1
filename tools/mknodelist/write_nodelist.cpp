/*
 * Encodes the nodes into an index and a data image in memory, then writes both; equal positions in
 * the two files mean the same node.
 */
#include "tools/mknodelist/mknodelist.h"

#include "nodelist/userindex/little_endian.h"

bool write_nodelist(const std::string& dir, const std::vector<Node>& nodes)
{
    std::string idx, dat;
    idx.reserve(nodes.size() * node_index_entry_size);
    dat.reserve(nodes.size() * node_record_size);
    for (const Node& n : nodes) {
        unsigned char e[node_index_entry_size];
        put_le16(e, static_cast<uint16_t>(n.node));
        put_le16(e + 2, n.net);
        idx.append(reinterpret_cast<const char*>(e), sizeof e);
        unsigned char r[node_record_size];
        node_record_encode(n.rec, r);
        dat.append(reinterpret_cast<const char*>(r), sizeof r);
    }
    // dir must already end in a slash. A failed index leaves the data file unwritten.
    return write_file(dir + "NODELIST.IDX", idx) && write_file(dir + "NODELIST.DAT", dat);
}
