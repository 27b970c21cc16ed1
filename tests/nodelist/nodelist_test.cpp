#include "core/globals.h"
#include "nodelist/node_record.h"
#include "nodelist/nodelist.h"
#include "nodelist_files.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

struct Nodelist : ::testing::Test {
    void SetUp() override { config.nodelist_dir = dir.path() + "/"; }
    void TearDown() override
    {
        config.nodelist_dir.reset();
        nodelist_load();
    }
    TempDir dir;
};

TEST_F(Nodelist, LoadSizesAndMissingFiles)
{
    struct Case {
        size_t idx_bytes;
        long dat_bytes;  // -1: no data file
        uint32_t entries;
        uint32_t record_length;
    };
    const Case cases[] = {
        {16, 512, 4, 128},   // 4 entries of 128 bytes
        {16, 1024, 4, 256},  // longer records: only their first 128 bytes are used
        {18, 512, 4, 128},   // a torn last entry is left out
        {3, 512, 0, 0},      // no whole entry
        {0, 512, 0, 0},
        {16, -1, 0, 0},      // no data file
        {16, 100, 4, 128},   // a data file too short keeps the full record length
    };
    for (const Case& c : cases) {
        dir.write("NODELIST.IDX", std::string(c.idx_bytes, '\0'));
        if (c.dat_bytes >= 0)
            dir.write("NODELIST.DAT", std::string(static_cast<size_t>(c.dat_bytes), '\0'));
        else
            std::remove(dir.file("NODELIST.DAT").c_str());
        EXPECT_EQ(nodelist_load(), c.entries) << c.idx_bytes << " " << c.dat_bytes;
        EXPECT_EQ(nodelist_count(), c.entries);
        if (c.entries) {
            EXPECT_EQ(nodelist_record_length, c.record_length);
        }
    }
    std::remove(dir.file("NODELIST.IDX").c_str());
    EXPECT_EQ(nodelist_load(), 0u);
    config.nodelist_dir.reset();
    EXPECT_EQ(nodelist_load(), 0u);
}

TEST_F(Nodelist, LoadReadsEntriesAcrossChunks)
{
    // 10000 entries take two read chunks of 32764 bytes.
    std::vector<TestNode> nodes{{-2, 1, "Z", "Z"}};
    for (int i = 1; i < 10000; ++i)
        nodes.push_back({static_cast<int16_t>(i % 500), static_cast<uint16_t>(100 + i / 500), "N", "C"});
    write_nodelist(dir, nodes);
    ASSERT_EQ(nodelist_load(), 10000u);
    for (size_t i = 0; i < nodes.size(); ++i) {
        ASSERT_EQ(nodelist_index[i].node, nodes[i].node) << i;
        ASSERT_EQ(nodelist_index[i].net, nodes[i].net) << i;
    }
}

TEST_F(Nodelist, SearchExactNodesByZone)
{
    write_nodelist(dir, two_zone_nodes());
    ASSERT_EQ(nodelist_load(), 10u);
    // 1:100/1 and 2:100/1 both exist; each is found in the zone asked for.
    EXPECT_TRUE(node_search(node_show, 2, 100, 1));
    EXPECT_EQ(node_cursor, 8u);
    EXPECT_EQ(node_cursor_zone, 2);
    EXPECT_TRUE(node_search(node_list, 1, 100, 1));
    EXPECT_EQ(node_cursor, 2u);
    EXPECT_EQ(node_cursor_zone, 1);
    // Not found: the cursor stays.
    EXPECT_FALSE(node_search(node_show, 2, 200, 5));
    EXPECT_FALSE(node_search(node_show, 3, 100, 1));
    EXPECT_EQ(node_cursor, 2u);
    // A zone-start entry is not a node: its net word is the zone number.
    EXPECT_FALSE(node_search(node_show, 1, 2, 65534));
}

TEST_F(Nodelist, SearchWalksANetThenStopsAtItsEnd)
{
    write_nodelist(dir, two_zone_nodes());
    ASSERT_EQ(nodelist_load(), 10u);
    ASSERT_TRUE(node_search(node_list, 1, 100, 0));
    std::vector<uint32_t> walked{node_cursor};
    while (node_search(node_list_next, 1, 100, 0))
        walked.push_back(node_cursor);
    EXPECT_EQ(walked, (std::vector<uint32_t>{1, 2, 3}));
    // The last node of the last net of zone 1 is followed by a zone start.
    ASSERT_TRUE(node_search(node_list, 1, 200, 5));
    EXPECT_FALSE(node_search(node_list_next, 1, 200, 0));
    // The last entry of the index.
    ASSERT_TRUE(node_search(node_list, 2, 300, 0));
    EXPECT_FALSE(node_search(node_list_next, 2, 300, 0));
    EXPECT_EQ(node_cursor, 9u);
}

TEST_F(Nodelist, SearchWalksTheNetHostsOfAZone)
{
    write_nodelist(dir, two_zone_nodes());
    ASSERT_EQ(nodelist_load(), 10u);
    for (auto [zone, hosts] : {std::pair<uint16_t, std::vector<uint32_t>>{1, {1, 4}}, {2, {7, 9}}}) {
        ASSERT_TRUE(node_search(node_list_hosts, zone, 0, 0));
        std::vector<uint32_t> walked{node_cursor};
        while (node_search(node_list_next_host, zone, 0, 0))
            walked.push_back(node_cursor);
        EXPECT_EQ(walked, hosts) << zone;
    }
    EXPECT_FALSE(node_search(node_list_hosts, 3, 0, 0));
    EXPECT_FALSE(node_search(7, 1, 100, 1));
}

TEST_F(Nodelist, RecordsRoundTripAndReadAtTheRecordLength)
{
    NodeRecord r;
    r.net = 250;
    r.node = 101;
    r.cost_to_user = 7;
    node_set_text(r.name, std::string(40, 'N'));  // cut to the field
    node_set_text(r.phone, "44-20-555-0199");
    node_set_text(r.city, "London");
    node_set_text(r.password, "SECRET12");
    r.cost = -3;
    r.hub = 100;
    r.rate = 32;
    r.modem = 0xff;
    r.flags = 0x1f;
    r.reserved = 0xbeef;
    unsigned char raw[node_record_size];
    node_record_encode(r, raw);
    EXPECT_EQ(raw[6 + 33], 'N');
    EXPECT_EQ(raw[118], 0xfd);
    EXPECT_EQ(raw[119], 0xff);
    EXPECT_EQ(raw[122], 32);
    const NodeRecord back = node_record_decode(raw);
    unsigned char again[node_record_size];
    node_record_encode(back, again);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), sizeof raw), std::string(reinterpret_cast<char*>(again), sizeof again));
    EXPECT_EQ(node_text(back.password), "SECRET12");

    write_nodelist(dir, two_zone_nodes(), 200);
    ASSERT_EQ(nodelist_load(), 10u);
    EXPECT_EQ(nodelist_record_length, 200u);
    NodeRecord rec;
    ASSERT_EQ(node_record_read(5, rec), node_read_ok);
    EXPECT_EQ(node_text(rec.name), "Beta Five");
    EXPECT_EQ(rec.node, 5);

    // A data file shorter than the index needs: the missing records read short.
    std::string dat = dir.read("NODELIST.DAT");
    dir.write("NODELIST.DAT", dat.substr(0, 128 * 9 + 50));
    ASSERT_EQ(nodelist_load(), 10u);
    EXPECT_EQ(nodelist_record_length, 128u);
    EXPECT_EQ(node_record_read(9, rec), node_read_short);
    std::remove(dir.file("NODELIST.DAT").c_str());
    EXPECT_EQ(node_record_read(0, rec), node_read_no_file);
}

TEST(NodeInfoLines, TextsFlagNamesAndMaskedPassword)
{
    NodeRecord r;
    node_set_text(r.name, "Penmark HQ");
    node_set_text(r.city, "Bern");
    node_set_text(r.phone, "41-31-555-0100");
    node_set_text(r.password, "abc");
    r.rate = 32;
    r.cost = -1;
    r.hub = 12;
    r.flags = node_host | node_cm | 0x100;  // the high byte is not shown
    r.modem = modem_hst | modem_v42b | 8 | modem_v33;  // bit 3 has no name
    const NodeInfoLines l = node_info_lines(r, 2, 301, 0);
    EXPECT_EQ(l.address, "2:301/0 (Penmark HQ, Bern)");
    EXPECT_EQ(l.details, "41-31-555-0100 * *** * 9600 bd * -1 cst * Hub: 12 * Host CM HST V42b V33 ");

    node_set_text(r.password, "12345678");  // full field, no NUL
    r.flags = 0x1f;
    r.modem = 0xf7;
    EXPECT_EQ(node_info_lines(r, 1, 1, 1).details,
              "41-31-555-0100 * ******** * 9600 bd * -1 cst * Hub: 12 * Hub Host RC ZC CM HST PEP V42b H96 V29 V32 V33 ");
}

}  // namespace
