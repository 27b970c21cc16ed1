#include "core/globals.h"
#include "nodelist/nodelist.h"
#include "nodelist_files.h"
#include "platform/clock.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The nodelist of the tests on an 80 by 25 headless screen.
struct NodeLookup : HeadlessTest {
    void SetUp() override
    {
        config.nodelist_dir = dir.path() + "/";
        write_nodelist(dir, two_zone_nodes());
        ASSERT_EQ(nodelist_load(), 10u);
        current_address = NodeAddress{};
    }
    void TearDown() override
    {
        node_info_close();
        node_list_window = nullptr;
        config.nodelist_dir.reset();
        nodelist_load();
        current_address = NodeAddress{};
    }
    TempDir dir;
};

TEST_F(NodeLookup, ShowOpensTheNodeInfoWindowAndReturnsTheCost)
{
    const std::vector<Cell> before = screen.cells();
    // 2:100/1 exists in zone 1 too; the zone asked for wins.
    EXPECT_EQ(node_lookup(node_show, 2, 100, 1), test_record({1, 100, "", ""}).cost);
    ASSERT_NE(node_info_window, nullptr);
    EXPECT_EQ(ui_state.top, node_info_window);
    // (3, rows - 5), 5 rows by columns - 6, frame 3, title centred on the top edge.
    EXPECT_EQ(screen.ch(3, 20), win_frame_char(3, 0));
    EXPECT_EQ(screen.ch(76, 24), win_frame_char(3, 2));
    EXPECT_EQ(screen.text(34, 20, 11), " Node Info ");
    EXPECT_EQ(screen.attr(3, 20), 0x70);  // frame colour 7/0/0
    // The cursor starts on interior line 1; the two new lines scroll the first line up.
    EXPECT_EQ(screen.text(4, 21, 30), std::string(30, ' '));
    EXPECT_EQ(screen.text(4, 22, 32), "2:100/1 (Gamma One, Gamma)      ");
    EXPECT_EQ(screen.text(4, 23, 40), "1-555-0100 *  * 0 bd * 1 cst * Hub: 0 * ");

    node_info_close();
    EXPECT_EQ(node_info_window, nullptr);
    EXPECT_EQ(screen.cells(), before);
}

TEST_F(NodeLookup, ZoneZeroIsTheOwnZone)
{
    current_address.zone = 1;
    EXPECT_EQ(node_lookup(node_show, 0, 100, 1), test_record({1, 100, "", ""}).cost);
    EXPECT_EQ(screen.text(4, 22, 26), "1:100/1 (Alpha One, Alpha)");
    EXPECT_EQ(node_cursor_zone, 1);
}

TEST_F(NodeLookup, NotFoundInShowModeSaysSoInTheWindow)
{
    EXPECT_EQ(node_lookup(node_show, 1, 100, 99), -1);
    ASSERT_NE(node_info_window, nullptr);
    // (3, rows - 5), 4 rows: the text on interior line 1.
    EXPECT_EQ(screen.ch(3, 20), win_frame_char(3, 0));
    EXPECT_EQ(screen.ch(76, 23), win_frame_char(3, 2));
    EXPECT_EQ(screen.text(5, 22, 50), "                        Requested Node not found. ");
    node_info_close();

    // Without a list window a found node is not shown anywhere, and a status box stays.
    status_box(" Busy ");
    EXPECT_GE(node_lookup(node_list, 1, 100, 1), 0);
    EXPECT_NE(ui_state.status, nullptr);
    status_close();

    // The list modes show nothing when they find nothing.
    const std::vector<Cell> before = screen.cells();
    EXPECT_EQ(node_lookup(node_list, 1, 100, 99), -1);
    EXPECT_EQ(node_info_window, nullptr);
    EXPECT_EQ(screen.cells(), before);
}

TEST_F(NodeLookup, ListModesPrintIntoTheListWindow)
{
    // The scanner's full-screen list window with its " Searching " box on top.
    node_list_window = win_open(0, 0, 25, 80);
    win_set_frame(1);
    win_set_title(" NodeList ");
    win_show();
    status_box(" Searching ");
    ASSERT_GE(node_lookup(node_list_hosts, 2, 0, 0), 0);
    EXPECT_EQ(ui_state.status, nullptr) << "the search box goes when the first node is shown";
    while (node_lookup(node_list_next_host, 2, 0, 0) >= 0) {
    }
    // Each node adds a new line and its two lines.
    EXPECT_EQ(screen.text(1, 2, 37), "2:100/0 (Zone 2 Net 100 Host, Gamma) ");
    EXPECT_EQ(screen.text(1, 3, 22), "1-555-0100 *  * 0 bd *");
    EXPECT_EQ(screen.text(1, 4, 30), "2:300/0 (Net 300 Host, Delta) ");
    EXPECT_EQ(screen.text(1, 6, 10), std::string(10, ' '));

    // Mode 2 after the last node of a net: -1 and nothing more.
    ASSERT_GE(node_lookup(node_list, 1, 200, 5), 0);
    EXPECT_EQ(node_lookup(node_list_next, 1, 200, 0), -1);
    win_close();
    node_list_window = nullptr;
}

TEST_F(NodeLookup, DataFileProblemsAreReportedInBoxes)
{
    std::string dat = dir.read("NODELIST.DAT");
    dir.write("NODELIST.DAT", dat.substr(0, 128 * 9 + 10));
    const std::vector<Cell> before = screen.cells();
    EXPECT_EQ(node_lookup(node_show, 2, 300, 0), -1);
    EXPECT_EQ(node_info_window, nullptr);
    EXPECT_GT(screen.dry_reads(), 0u) << "the box waits for a key";
    const unsigned waits = screen.dry_reads();
    EXPECT_EQ(screen.cells(), before);

    std::remove(dir.file("NODELIST.DAT").c_str());
    EXPECT_EQ(node_lookup(node_show, 1, 100, 1), -1);
    EXPECT_GT(screen.dry_reads(), waits);
    EXPECT_EQ(screen.cells(), before);
}

TEST(NodeLookupWithoutScreen, BoxTextsGoToStandardError)
{
    clock_set_virtual(true);
    TempDir dir;
    config.nodelist_dir = dir.path() + "/";
    write_nodelist(dir, two_zone_nodes());
    ASSERT_EQ(nodelist_load(), 10u);
    dir.write("NODELIST.DAT", std::string(128 * 3, '\0'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(node_lookup(node_show, 1, 200, 5), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(" Error reading record "), std::string::npos);
    std::remove(dir.file("NODELIST.DAT").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(node_lookup(node_show, 1, 100, 1), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(" Can't open NODELIST.DAT "), std::string::npos);

    config.nodelist_dir.reset();
    nodelist_load();
    testing::internal::CaptureStderr();
    EXPECT_EQ(node_lookup(node_show, 1, 100, 1), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(" No nodelist available. "), std::string::npos);
    clock_set_virtual(false);
}

}  // namespace
