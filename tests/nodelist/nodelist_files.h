#pragma once
// Small version 6 nodelists for the tests: NODELIST.IDX entries and NODELIST.DAT records.
#include "nodelist/node_record.h"
#include "nodelist/nodelist.h"
#include "nodelist/userindex/little_endian.h"
#include "support/temp_dir.h"

#include <string>
#include <vector>

struct TestNode {
    int16_t node;  // -2 starts a zone, whose number is in net
    uint16_t net;
    std::string name;
    std::string city;
};

inline NodeRecord test_record(const TestNode& n)
{
    NodeRecord r;
    r.net = n.net;
    r.node = static_cast<uint16_t>(n.node);
    node_set_text(r.name, n.name);
    node_set_text(r.city, n.city);
    node_set_text(r.phone, "1-555-0100");
    r.cost = static_cast<int16_t>(n.net % 100 + (n.node > 0 ? n.node : 0));
    return r;
}

// Writes NODELIST.IDX and NODELIST.DAT; records are record_length bytes apart.
inline void write_nodelist(const TempDir& dir, const std::vector<TestNode>& nodes, unsigned record_length = 128)
{
    std::string idx, dat;
    for (const TestNode& n : nodes) {
        unsigned char e[4];
        put_le16(e, static_cast<uint16_t>(n.node));
        put_le16(e + 2, n.net);
        idx.append(reinterpret_cast<char*>(e), 4);
        std::string rec(record_length, '\0');
        node_record_encode(test_record(n), reinterpret_cast<unsigned char*>(rec.data()));
        dat += rec;
    }
    dir.write("NODELIST.IDX", idx);
    dir.write("NODELIST.DAT", dat);
}

// Zone 1 with nets 100 and 200, zone 2 with net 100 again (the same node numbers).
inline std::vector<TestNode> two_zone_nodes()
{
    return {
        {-2, 1, "Zone 1 Coordinator", "Zone One"},
        {0, 100, "Net 100 Host", "Alpha"},
        {1, 100, "Alpha One", "Alpha"},
        {2, 100, "Alpha Two", "Alpha"},
        {0, 200, "Net 200 Host", "Beta"},
        {5, 200, "Beta Five", "Beta"},
        {-2, 2, "Zone 2 Coordinator", "Zone Two"},
        {0, 100, "Zone 2 Net 100 Host", "Gamma"},
        {1, 100, "Gamma One", "Gamma"},
        {0, 300, "Net 300 Host", "Delta"},
    };
}
