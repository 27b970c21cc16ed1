// The quick information screen: its lines on boards with and without a nodelist and a
// user list, the user-command list, and the area analysis with its paging.
#include "reader_fixture.h"

#include "nodelist/nodelist.h"
#include "reader/info_screen.h"
#include "ui/key_codes.h"

#include <filesystem>
#include <map>

namespace {

// Drives info_screen with queued keys and checks the text it puts on the screen. The tests first
// shape the board through config, area_table, nodelist_index and files in the test directory, then
// open the main page and go on to the user-command list or the area analysis. Their steps run in
// order, and the last one must queue the key that ends the screen. The node index is a global, so
// it is emptied before and after each test.
class InfoScreen : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        nodelist_index.clear();
    }
    void TearDown() override
    {
        nodelist_index.clear();
        ReaderTest::TearDown();
    }
    // Runs the screen; the steps look at it. The key that ends it comes last.
    void run(std::vector<std::function<void()>> steps) { take_turns([] { info_screen(); }, std::move(steps)); }

    // Every file of the board with its bytes, to see that nothing was changed.
    std::map<std::string, std::string> files() const
    {
        // The map is keyed by file name, so comparing two of them reveals files added or removed
        // as well as changed contents.
        std::map<std::string, std::string> all;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            all[e.path().filename().string()] = dir.read(e.path().filename().string());
        return all;
    }
};

TEST_F(InfoScreen, BoardWithoutNodelistOrUserList)
{
    config.lines = 4000;
    config.addresses = {{2, 250, 1, 0, "fidonet"}, {1, 2, 3, 4, "othernet"}};
    area_table[0].attributes = area_echo | area_net | area_read_only | area_comp_ok | area_group;
    area_table[0].alias_index = 2;
    // The index counts from 1: the value 2 picks the second configured address, shown as
    // 1:2/3.4@othernet.
    area_table[0].address_index = 2;
    run({[&] {
        EXPECT_TRUE(screen_shows(" Quick Information on Penmark "));
        EXPECT_TRUE(screen_shows("  Penmark is a message reader for the Korrin(no tm) message base."));
        EXPECT_TRUE(screen_shows("  This copy of Penmark was built on "));
        EXPECT_TRUE(screen_shows("  Line pointers: 4000 "));
        EXPECT_TRUE(screen_shows(" " + msg_path + " "));
        EXPECT_TRUE(screen_shows(" No nodelist in use"));
        EXPECT_TRUE(screen_shows("  Unindexed No  FidoUser.Lst is available"));
        // The number adds up the marks at positions 4, 5, 7 and 15 of the bracketed string,
        // counted from 0: 16 + 32 + 128 + 32768 = 32944. The mark at position 16 is not part of
        // the sum.
        EXPECT_TRUE(screen_shows("  Current area attributes: [----En-a-------Q?-] (32944)"));
        EXPECT_TRUE(screen_shows(" Echo Net "));
        EXPECT_TRUE(screen_shows(" ReadOnly "));
        EXPECT_TRUE(screen_shows(" CompOK Group "));
        EXPECT_TRUE(screen_shows("  Area alias: \"Alter Ego\""));
        EXPECT_TRUE(screen_shows("  Area addr: 1:2/3.4@othernet"));
        EXPECT_TRUE(screen_shows(" F1, F2, F3 or Any Key "));
        screen.keys({'x'});
    }});
    EXPECT_FALSE(screen_shows(" Quick Information on Penmark "));
}

TEST_F(InfoScreen, BoardWithNodelistAndIndexedUserList)
{
    std::filesystem::create_directory(dir.file("nl"));
    config.nodelist_dir = dir.file("nl") + "/";
    dir.write("nl/FIDOUSER.LST", "Somebody  1:2/3\r\n");
    // An empty index file is enough for the list to be reported as indexed, so its presence
    // decides and not its contents.
    dir.write("nl/FIDOUSER.IDX", "");
    // The node count shown is the number of index entries, and the zone start entry is one of the
    // three.
    nodelist_index = {{node_zone_start, 2}, {0, 250}, {1, 250}};
    run({[&] {
        EXPECT_TRUE(screen_shows("  3 Nodes listed in nodelist in path:"));
        EXPECT_TRUE(screen_shows(" " + dir.file("nl") + "/ "));
        EXPECT_TRUE(screen_shows("  Indexed FidoUser.Lst is available"));
        EXPECT_FALSE(screen_shows("No nodelist"));
        screen.keys({key_esc});
    }});
}

TEST_F(InfoScreen, UserCommandsListOnlyTheDefinedOnes)
{
    run({[&] { screen.keys({key_f2}); },
         [&] {
             EXPECT_TRUE(screen_shows(" No ALT_Fkeys set up. "));
             // Set while the screen is open, so the list must be built from config each time it is
             // called up. Enter closes the notice, and the digit 2 then does the same as F2.
             config.fkeys[2] = "backup.sh now";
             screen.keys({key_enter, '2'});
         },
         [&] {
             EXPECT_TRUE(screen_shows(" ALT-FKeys "));
             // Slot 2 of the array is shown as 03, because the printed numbers start at 1. Unset
             // slots are left out.
             EXPECT_TRUE(screen_shows("03. backup.sh now"));
             EXPECT_FALSE(screen_shows("01."));
             EXPECT_TRUE(screen_shows(" Any key "));
             screen.keys({key_enter});
         },
         [&] {
             EXPECT_FALSE(screen_shows(" ALT-FKeys "));
             EXPECT_TRUE(screen_shows(" F1, F2, F3 or Any Key "));
             screen.keys({key_esc});
         }});
}

TEST_F(InfoScreen, AreaAnalysisListsFilesSizesAndStrangers)
{
    // 380 bytes are reported as 2 messages, so a header record takes 190 bytes.
    dir.write("KDATA.001", std::string(380, '\0'));
    dir.write("KTEXT.001", std::string(100, 'x'));
    dir.write("KDUPES.001", std::string(10, 'd'));
    // The name is in lower case on disk but must still be found, and is listed in upper case.
    dir.write("assholes.001", "Some_One F 0\r\n");
    // The extension is a hexadecimal area number: 01a is area 26. BAK below is no such number
    // because K is not a hex digit, so that file is not listed.
    dir.write("KDATA.01a", std::string(190, '\0'));  // no text file, not in the area table
    dir.write("KDATA.BAK", "not a header file");
    // Taken after the last file is written, so a difference at the end can only come from running
    // the screen.
    const auto before = files();
    run({[&] { screen.keys({key_f3}); },
         [&] {
             EXPECT_TRUE(screen_shows(" Msg Area Analysis "));
             EXPECT_TRUE(screen_shows("Area #0001: KDATA.001: 380 bytes (2 msgs) [LOCAL]"));
             EXPECT_TRUE(screen_shows("            KTEXT.001: 100 bytes"));
             EXPECT_TRUE(screen_shows("           KDUPES.001: 10 bytes"));
             EXPECT_TRUE(screen_shows("         ASSHOLES.001: 14 bytes"));
             // 380 + 100 + 10 + 14 = 504; with the 190 bytes of area 26 the grand total is 694.
             EXPECT_TRUE(screen_shows("Total size area #0001: 504 bytes"));
             EXPECT_TRUE(screen_shows("Area #0026: KDATA.01a: 190 bytes (1 msgs) [Not in MSGAREAS file]"));
             EXPECT_TRUE(screen_shows("            Missing KTEXT"));
             EXPECT_TRUE(screen_shows("          Missing KDUPES"));
             EXPECT_TRUE(screen_shows("           No assholes"));
             EXPECT_TRUE(screen_shows("Total size area #0026: 190 bytes"));
             EXPECT_FALSE(screen_shows("BAK"));
             EXPECT_TRUE(screen_shows("Listed 2 message areas occupying 694 bytes"));
             screen.keys({key_enter});
         },
         [&] {
             EXPECT_FALSE(screen_shows(" Msg Area Analysis "));
             screen.keys({key_esc});
         }});
    EXPECT_EQ(files(), before) << "the screen only reads";
}

TEST_F(InfoScreen, AnsweringNoToMoreStillSumsUpTheAreasListed)
{
    // Four areas fill a page of 25 rows; the question comes before the fifth.
    for (int area = 1; area <= 6; ++area)
        dir.write("KDATA.00" + std::to_string(area), std::string(190, '\0'));
    // Page Down opens the analysis just as F3 does. An area with only a header file still takes at
    // least five lines: the file, three absent ones and the total. Four areas use 20 rows, and a
    // fifth would leave none for the frame or the question.
    run({[&] { screen.keys({key_pgdn}); },
         [&] {
             EXPECT_TRUE(screen_shows(" More? (Y-n) "));
             EXPECT_TRUE(screen_shows("Area #0004:"));
             EXPECT_FALSE(screen_shows("Area #0005:"));
             screen.keys({'n'});
         },
         [&] {
             // The sum covers only what was listed: 4 areas of 190 bytes make 760, and areas 5 and
             // 6 are not counted.
             EXPECT_TRUE(screen_shows("Listed 4 message areas occupying 760 bytes"));
             screen.keys({key_enter});
         },
         [&] { screen.keys({key_esc}); }});
}

TEST_F(InfoScreen, DirectoryWithoutHeaderFiles)
{
    // The area table has an entry, but the analysis goes by the header files on disk, and this
    // directory has none. A single Esc is the last key needed here.
    run({[&] { screen.keys({'3'}); },
         [&] {
             EXPECT_TRUE(screen_shows("No message areas"));
             screen.keys({key_esc});
         }});
}

}  // namespace
