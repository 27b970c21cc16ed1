// The nodelist scanner and the node editor on the headless screen.
#include "core/globals.h"
#include "nodelist/node_tools.h"
#include "nodelist/nodelist.h"
#include "nodelist_files.h"
#include "reader/reader_hooks.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "ui/form.h"
#include "ui/key_codes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Zone 1 net 100 with its host and 14 nodes, net 200, and zone 2 with its own net 100.
std::vector<TestNode> big_net()
{
    // Order matters here: the zone entry is record 0 and the host record 1, so node n sits in
    // record n + 1. Tests that open NODELIST.DAT directly rely on node 5 being at 6 * 128.
    std::vector<TestNode> nodes = {{-2, 1, "Zone 1", "Z"}, {0, 100, "Net 100 Host", "Alpha"}};
    for (int16_t n = 1; n <= 14; ++n)
        nodes.push_back({n, 100, "Node " + std::to_string(n), "Alpha"});
    nodes.push_back({0, 200, "Net 200 Host", "Beta"});
    nodes.push_back({-2, 2, "Zone 2", "Z"});
    nodes.push_back({0, 100, "Zone 2 Net 100 Host", "Gamma"});
    return nodes;
}

// Searches row by row, so a text broken over two screen rows is not found.
bool shows(const HeadlessScreen& s, int rows, const std::string& text)
{
    for (int row = 0; row < rows; ++row)
        if (s.text(row).find(text) != std::string::npos)
            return true;
    return false;
}

// Empties a field and types text into it.
void retype(HeadlessScreen& s, const std::string& text)
{
    s.keys({key_ctrl_y});
    s.type(text);
}

struct NodeTools : ::testing::Test {
    void SetUp() override
    {
        // Defaults first, so that no editor, outbound directory or address from an earlier test is
        // carried over.
        config = Config();
        config.nodelist_dir = dir.path() + "/";
        write_nodelist(dir, big_net());
        // 19 entries: zone 1, its host and 14 nodes, the host of net 200, zone 2 and its host.
        ASSERT_EQ(nodelist_load(), 19u);
        current_address = NodeAddress{1, 100, 3, 0, ""};
    }
    void TearDown() override
    {
        // With the defaults back nodelist_dir is unset, so the load leaves an empty list and
        // nothing depends on the temporary directory when dir is destroyed.
        config = Config();
        nodelist_load();
        current_address = NodeAddress{};
    }
    TempDir dir;
};

struct ScannerPaging : NodeTools, ::testing::WithParamInterface<int> {};

// The scanner reads keys until it returns, so the whole dialogue is queued before the call: first
// the keys for the form, then steps that look at the screen and supply the next keys.
TEST_P(ScannerPaging, NetListingPausesWhenAPageIsFull)
{
    const int rows = GetParam();
    HeadlessScreen screen(80, static_cast<uint16_t>(rows));
    retype(screen, "1");
    screen.keys({key_enter});
    retype(screen, "100");
    screen.keys({key_f10});
    // twelfth starts as true and the others as false, so a step that never runs makes the test
    // fail.
    bool paused = false, eleventh = false, twelfth = true, complete = false;
    screen.then([&] {
        paused = shows(screen, rows, "More? (Y-n)");
        // The host takes the first place on the page, which makes node 10 the eleventh entry and
        // node 11 the twelfth.
        eleventh = shows(screen, rows, "1:100/10 (Node 10, Alpha)");
        twelfth = shows(screen, rows, "1:100/11 ");
        screen.keys({'y'});
    });
    screen.then([&] {
        // The net has 15 entries, so 4 are left for the second page and node 14 is the last of
        // them.
        complete = shows(screen, rows, " Complete ") && shows(screen, rows, "1:100/14 (Node 14, Alpha)");
        screen.keys({' '});
    });
    nodelist_scanner();
    EXPECT_TRUE(paused) << "at " << rows << " rows";
    EXPECT_TRUE(eleventh);
    EXPECT_FALSE(twelfth) << "the page ends with the eleventh node";
    EXPECT_TRUE(complete);
    EXPECT_EQ(node_list_window, nullptr);
}

// The page must break after the same entry at both heights.
INSTANTIATE_TEST_SUITE_P(Rows, ScannerPaging, ::testing::Values(25, 24));

TEST_F(NodeTools, ZoneListingShowsTheNetHosts)
{
    HeadlessScreen screen;
    retype(screen, "1");
    screen.keys({key_enter});
    // Net 0 asks for the hosts of the zone's nets instead of the nodes of one net.
    retype(screen, "0");
    screen.keys({key_f10});
    std::string list;
    screen.then([&] {
        // Six rows are read: a blank one, two lines for each of the two hosts, and a blank one
        // which shows that the listing stopped before the host in zone 2.
        for (int row = 1; row < 7; ++row)
            list += screen.text(1, row, 30) + "|";
        screen.keys({' '});
    });
    nodelist_scanner();
    // Pads to the 30 columns read above. The subtraction is unsigned, so an expected text may not
    // be longer than that; the line with the phone number is exactly 30.
    auto line = [](std::string text) { return text.append(30 - text.size(), ' ') + "|"; };
    EXPECT_EQ(list, line("") + line("1:100/0 (Net 100 Host, Alpha)") + line("1-555-0100 *  * 0 bd * 0 cst *") +
                        line("1:200/0 (Net 200 Host, Beta)") + line("1-555-0100 *  * 0 bd * 0 cst *") + line(""));
}

TEST_F(NodeTools, ScannerRefusesZonesOutOfRange)
{
    HeadlessScreen screen;
    // One value lies below the range and one above it. 70000 does not fit into 16 bits and would
    // become 4464 if it were cut before the check.
    for (const char* zone : {"0", "70000"}) {
        retype(screen, zone);
        screen.keys({key_f10});
        bool refused = false;
        screen.then([&] {
            refused = shows(screen, 25, " Invalid value(s)...zone = 1-65535, net = 0-65533 ");
            screen.keys({' ', key_esc});
        });
        // The queued step writes to refused, which lives for one pass of the loop, so the scanner
        // has to run in that same pass.
        nodelist_scanner();
        EXPECT_TRUE(refused) << zone;
    }
}

// The editor's first form: zone, net, node, then the two check boxes.
void choose_node(HeadlessScreen& s, const std::string& zone, const std::string& net, const std::string& node)
{
    retype(s, zone);
    s.keys({key_enter});
    retype(s, net);
    s.keys({key_enter});
    // The cursor stays in the node field: callers add F10 to accept the form, or Enter to go on to
    // the check boxes.
    retype(s, node);
}

TEST_F(NodeTools, EditedRecordIsWrittenInPlace)
{
    HeadlessScreen screen;
    choose_node(screen, "1", "100", "5");
    screen.keys({key_f10});
    std::string heading, baud;
    screen.then([&] {
        for (int row = 0; row < 25; ++row)
            if (screen.text(row).find("Editting") != std::string::npos)
                heading = screen.text(row);
        // MType, Name, City, Phone, Pwd, Flags: then the baud rate.
        screen.keys({key_down, key_down, key_down, key_down, key_down, key_down});
        retype(screen, "9600");
        screen.keys({key_down});
        screen.type("-");  // digits only: refused, the cost stays
        // Cost is the eighth field, so six steps up lead to Name, the second.
        screen.keys({key_up, key_up, key_up, key_up, key_up, key_up});
        retype(screen, "Renamed Node");
        screen.keys({key_f10});
    });
    screen.then([&] { screen.keys({key_esc}); });  // the first form again
    node_editor();
    EXPECT_NE(heading.find("Editting 1:100/5"), std::string::npos) << heading;

    const std::string dat = dir.read("NODELIST.DAT");
    const NodeRecord rec = node_record_decode(reinterpret_cast<const unsigned char*>(dat.data()) + 6 * 128);
    EXPECT_EQ(node_text(rec.name), "Renamed Node");
    // The rate is stored in units of 300 baud: 9600 / 300 = 32.
    EXPECT_EQ(rec.rate, 32);
    // The cost of node 5 in net 100 is 100 % 100 + 5 = 5, and the refused minus sign must leave it
    // so.
    EXPECT_EQ(rec.cost, test_record({5, 100, "", ""}).cost);
    EXPECT_EQ(rec.net, 100);
    EXPECT_EQ(rec.node, 5);
    // The neighbours are untouched.
    std::string expected(128, '\0');
    // Record 7 belongs to node 6. Comparing all of its 128 bytes catches a write that runs too far
    // or lands at the wrong offset.
    node_record_encode(test_record({6, 100, "Node 6", "Alpha"}), reinterpret_cast<unsigned char*>(expected.data()));
    EXPECT_EQ(dat.substr(7 * 128, 128), expected);

    // 1000 baud is stored as 3 and offered again as 900.
    choose_node(screen, "1", "100", "5");
    screen.keys({key_f10});
    screen.then([&] {
        screen.keys({key_down, key_down, key_down, key_down, key_down, key_down});
        retype(screen, "1000");
        screen.keys({key_f10});
    });
    // The first form still holds the same node, so F10 alone opens the record just written.
    screen.then([&] { screen.keys({key_f10}); });
    screen.then([&] {
        // The label with its blanks is 8 characters long. Five columns after it are kept, so a
        // digit left behind the 900 would show.
        for (int row = 0; row < 25; ++row)
            if (const size_t at = screen.text(row).find("Baud:   "); at != std::string::npos)
                baud = screen.text(row).substr(at + 8, 5);
        screen.keys({key_esc, key_esc});
    });
    node_editor();
    EXPECT_EQ(baud, "900  ");
}

TEST_F(NodeTools, ARecordHoldingAnotherNodeIsNotOverwritten)
{
    HeadlessScreen screen;
    choose_node(screen, "1", "100", "5");
    screen.keys({key_f10});
    bool refused = false;
    screen.then([&] {
        // The nodelist is compiled again meanwhile: node 5's place holds node 9 now.
        std::string dat = dir.read("NODELIST.DAT");
        // The file changes while the form is open, so the editor has to look at the record again
        // before it saves.
        NodeRecord other = test_record({9, 100, "Node 9", "Alpha"});
        node_record_encode(other, reinterpret_cast<unsigned char*>(dat.data()) + 6 * 128);
        dir.write("NODELIST.DAT", dat);
        retype(screen, "7");
        screen.keys({key_f10});
    });
    screen.then([&] {
        refused = shows(screen, 25, " NODELIST.DAT has changed, record not written ");
        screen.keys({' ', key_esc});
    });
    node_editor();
    EXPECT_TRUE(refused);
    const std::string dat = dir.read("NODELIST.DAT");
    EXPECT_EQ(node_record_decode(reinterpret_cast<const unsigned char*>(dat.data()) + 6 * 128).modem, 0)
        << "the other node's record is as it was";
}

struct SideLists : NodeTools {
    void SetUp() override
    {
        // Must come first: the base SetUp replaces the whole config and would wipe the editor and
        // outbound directory set below.
        NodeTools::SetUp();
        out.write("C.1.100.5.0.FLO", "c");
        // The lower-case extension must be found like the others, while the list for node 6 must
        // not be offered for node 5.
        out.write("H.1.100.5.0.flo", "h");
        out.write("R.1.100.5.0.REQ", "r");
        out.write("N.1.100.6.0.FLO", "another node");
        // Takes the place of an editor: it saves its arguments in the file edited, where the tests
        // read which lists it was given.
        dir.write("edit.sh", "echo \"$@\" > " + dir.file("edited") + "\n");
        config.editor = "sh " + dir.file("edit.sh");
        config.outbound_dir = out.path();  // kept without its separator
    }
    TempDir out;
};

TEST_F(SideLists, AttachPromptOffersTheFlavoursThatExist)
{
    HeadlessScreen screen;
    choose_node(screen, "1", "100", "5");
    // Enter moves from the node to the first check box, X ticks it, and F10 leads to the flavour
    // prompt.
    screen.keys({key_enter, 'X', key_f10});
    std::string prompt, refusal;
    screen.then([&] {
        // The search leaves out the initial, which is a capital only if a list of that flavour
        // exists.
        for (int row = 0; row < 25; ++row)
            if (screen.text(row).find("rash") != std::string::npos)
                prompt = screen.text(row);
        screen.keys({'d'});
    });
    screen.then([&] {
        refusal = screen.text(51, 23, 14);
        // Space closes the complaint. The box is still ticked, so F10 brings the prompt up again.
        screen.keys({' ', key_f10});
    });
    screen.then([&] { screen.keys({'h'}); });
    screen.then([&] { screen.keys({key_esc}); });
    node_editor();
    EXPECT_NE(prompt.find(" [C]rash [H]old [d]irect [n]ormal [m]anual "), std::string::npos) << prompt;
    EXPECT_EQ(refusal, " Invalid type ");
    EXPECT_EQ(dir.read("edited"), out.path() + "/H.1.100.5.0.flo\n");
}

TEST_F(SideLists, TheListsTheExportWritesAreFoundBeside)
{
    // net 100 node 5 is 0064 0005; the normal flavour's list is FLO.
    out.write("00640005.FLO", "normal");
    out.write("00640005.req", "request");
    out.write("00640005.FLO.bak", "not a list");
    HeadlessScreen screen;
    choose_node(screen, "1", "100", "5");
    screen.keys({key_enter, 'X', key_f10});
    std::string prompt;
    screen.then([&] {
        for (int row = 0; row < 25; ++row)
            if (screen.text(row).find("rash") != std::string::npos)
                prompt = screen.text(row);
        screen.keys({'n'});
    });
    screen.then([&] { screen.keys({key_esc}); });
    node_editor();
    // N is a capital now because of the hexadecimal name, while C and H still come from the dotted
    // names.
    EXPECT_NE(prompt.find(" [C]rash [H]old [d]irect [N]ormal [m]anual "), std::string::npos) << prompt;
    EXPECT_EQ(dir.read("edited"), out.path() + "/00640005.FLO\n");

    // Both ways of naming are searched, and the hexadecimal name comes first in the result.
    EXPECT_EQ(node_side_files(out.path() + "/", 'R', 1, 100, 5),
              (std::vector<std::string>{out.path() + "/00640005.req", out.path() + "/R.1.100.5.0.REQ"}));
    // With the board itself in zone 2, zone 1 is a foreign zone: its number is added to the
    // directory name, so the prefix x/ leads to x.001/.
    config.addresses = {NodeAddress{2, 250, 1, 0, ""}};
    std::filesystem::create_directory(out.file("x.001"));
    out.write("x.001/00640005.CLO", "zone 1 from a zone 2 board");
    EXPECT_EQ(node_side_files(out.file("x") + "/", 'C', 1, 100, 5),
              (std::vector<std::string>{out.file("x.001") + "/00640005.CLO"}))
        << "another zone's lists are in its own directory";
}

TEST_F(SideLists, BothBoxesEditTheRequestsOnly)
{
    HeadlessScreen screen;
    choose_node(screen, "1", "100", "5");
    screen.keys({key_enter, 'X', 'X', key_f10});  // a ticked box moves on by itself
    // No step answers a flavour prompt, since with both boxes ticked the editor gets the request
    // list directly.
    screen.then([&] { screen.keys({key_esc}); });
    node_editor();
    EXPECT_EQ(dir.read("edited"), out.path() + "/R.1.100.5.0.REQ\n");

    // Without an editor the box is unchecked again after the complaint.
    config.editor.reset();
    bool refused = false;
    std::string ticked;
    choose_node(screen, "1", "100", "5");
    // The second Enter passes over the attach box, so only the request box is ticked.
    screen.keys({key_enter, key_enter, 'X', key_f10});
    screen.then([&] {
        refused = shows(screen, 25, " You don't have an editor designated ");
        screen.keys({' '});
    });
    screen.then([&] {
        // The form takes the last 9 of the 25 rows and starts at row 16; the request box is 5 rows
        // further down, at row 21.
        ticked = screen.text(25 - 9 + 5);
        screen.keys({key_esc});
    });
    node_editor();
    EXPECT_TRUE(refused);
    EXPECT_NE(ticked.find("(\x09)Edit Requests"), std::string::npos) << "unchecked again: " << ticked;
}

TEST(NodelistReview, WithoutANodelistTheReaderSaysSo)
{
    HeadlessScreen screen;
    config = Config();
    nodelist_load();
    std::string box;
    screen.then([&] {
        // The message covers two rows, so both are joined and each part is looked for separately.
        box = screen.text(21) + screen.text(22);
        screen.keys({' '});
    });
    reader_nodelist_review();
    EXPECT_NE(box.find(" Can't "), std::string::npos) << box;
    EXPECT_NE(box.find(" No nodelist available. "), std::string::npos) << box;
}

TEST(NodeOutbound, PrefixAlwaysEndsInASeparator)
{
    config = Config();
    config.outbound_dir = "/srv/out";
    EXPECT_EQ(node_outbound_prefix(), "/srv/out/");
    config.outbound_dir.clear();
    // An empty outbound_dir makes the environment variable count. Its closing backslash has to
    // come back as a slash.
    setenv("KOUTBOUND", "/srv/kout\\", 1);
    EXPECT_EQ(node_outbound_prefix(), "/srv/kout/");
    unsetenv("KOUTBOUND");
    // With neither set the prefix stays empty; a lone slash would point to the root directory.
    EXPECT_EQ(node_outbound_prefix(), "");
}

}  // namespace
