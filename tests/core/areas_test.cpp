/*
 * Runs the area code on small files in the fixture's directory: counting the messages of an area,
 * parsing one line of either area list, and loading a whole list into area_table. The line parsers
 * are tried on their own, then through areas_load_krn and areas_load_bb2, which also set
 * max_area_number and config.msgareas_file and move current_area_rec. These are globals, so a test
 * sets what it relies on before it loads. Addresses and names in a line are matched against the
 * lists that SetUp puts into config.
 */
#include "core/areas.h"

#include "base/area_files.h"
#include "core/config.h"
#include "core/globals.h"
#include "core_fixture.h"
#include "platform/file.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class AreasTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        use_msg_path();
        // A record stores positions in these lists counted from 1, with 0 for no match: 2:250/101
        // gives address_index 1 and Sysop gives alias_index 2.
        config.addresses = {{2, 250, 101, 0, "fidonet"}, {1, 2, 3, 4, ""}};
        config.aliases = {"John Doe", "Sysop"};
    }
};

TEST_F(AreasTest, NameCrcAndAttributeLetters)
{
    // 31C3 is the well-known check value of the CRC-16 with polynomial 1021 and start value 0, as
    // used by XMODEM.
    EXPECT_EQ(name_crc16("123456789"), 0x31C3);
    EXPECT_EQ(name_crc16("fidonet.ger"), name_crc16("FIDONET.GER"));
    EXPECT_EQ(name_crc16(""), 0);

    AreaRecord record;
    record.attributes = area_private | area_echo | area_rfc0822;
    current_area_rec = &record;
    EXPECT_EQ(area_attr_letters(), "[--P-E------------?]");
    record.attributes = 0x3ffff | area_bit18;
    EXPECT_EQ(area_attr_letters(), "[NAPUEnMaeoXFCGuQ??]");
    // record is about to go out of scope, so the global pointer has to let go of it; null also
    // yields eighteen dashes.
    current_area_rec = nullptr;
    EXPECT_EQ(area_attr_letters(), "[------------------]");
}

TEST_F(AreasTest, AreaFilesCountsHeaders)
{
    // Only whole headers of 190 bytes count: 379 bytes hold one, 189 hold none. The extension is
    // the area number as three hex digits, 300 being 12c and 26 being 01a.
    dir.write("KDATA.12c", std::string(379, '\0'));
    dir.write("KTEXT.12c", "");
    EXPECT_EQ(area_files(300), 1);
    EXPECT_EQ(kdata_name, msg_path + "KDATA.12c");
    EXPECT_EQ(ktext_name, msg_path + "KTEXT.12c");
    dir.write("KDATA.01a", std::string(189, '\0'));
    dir.write("KTEXT.01a", "");
    EXPECT_EQ(area_files(26), 0) << "shorter than one header";
    dir.write("KDATA.002", std::string(190 * 4, '\0'));
    EXPECT_EQ(area_files(2), 0) << "no KTEXT";
    EXPECT_EQ(area_files(99), 0) << "no KDATA";
}

TEST_F(AreasTest, KrnLines)
{
    struct KrnCase {
        std::string line;
        bool kept;
        const char* name;
        uint32_t attributes;
        uint16_t aux, number;
        uint8_t address_index, alias_index;
    };
    // In the first row the numbers 292, 10 and 5 are separated by runs of blanks and commas, each
    // run counting as one break. The address and the user name are the eleventh and twelfth fields
    // counted by single commas, so empty fields before them matter, as in the ECHO rows.
    const KrnCase cases[] = {
        {"NETMAIL,  292 ,, 10 5,x,y,7,8,9,10,2:250/101.0,john doe", true, "NETMAIL", 292, 10, 5, 1, 1},
        {"Local 1,4294967295,0,7", true, "Local 1", 4294967295u, 0, 7, 0, 0},
        {"ECHO,16,0,3,0,0,,,,,1:2/3.4,Sysop\r\n", true, "ECHO", 16, 0, 3, 2, 2},
        {"ECHO,16,0,3,0,0,,,,,1:2/3.5,Nobody", true, "ECHO", 16, 0, 3, 0, 0},
        {"Bare", true, "Bare", 0, 0, 0, 0, 0},
        {",1,2,3", false, "", 0, 0, 0, 0, 0},
        {"; comment", false, "", 0, 0, 0, 0, 0},
        {"", false, "", 0, 0, 0, 0, 0},
    };
    for (const KrnCase& c : cases) {
        std::string line = c.line;
        AreaRecord record;
        ASSERT_EQ(area_parse_krn(line, record), c.kept) << c.line;
        if (!c.kept)
            continue;
        EXPECT_EQ(record.name, c.name) << c.line;
        EXPECT_EQ(record.attributes, c.attributes) << c.line;
        EXPECT_EQ(record.aux_number, c.aux) << c.line;
        EXPECT_EQ(record.number, c.number) << c.line;
        EXPECT_EQ(record.address_index, c.address_index) << c.line;
        EXPECT_EQ(record.alias_index, c.alias_index) << c.line;
    }
}

TEST_F(AreasTest, Bb2Lines)
{
    const std::string netmail = "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101.0,1,Network mail,,,sysop";
    struct Bb2Case {
        std::string line;
        bool kept;
        uint32_t attributes;
        uint16_t number;
        uint8_t address_index, alias_index;
    };
    // Attributes are field 15, the address 16, the number 17 and the user name 21. 292 is 4 + 32 +
    // 256, and its bit 8 moves to bit 11. Numbers outside 1 to 512 drop the line, as does an empty
    // name, attribute or address field. With an empty description the user name is not matched, so
    // the row ending in 7,,,,Sysop gives alias_index 0.
    const Bb2Case cases[] = {
        {netmail, true, area_private | area_net | area_real, 1, 1, 2},
        {"  \t" + netmail + " \t\r\n", true, area_private | area_net | area_real, 1, 1, 2},
        {"Netmail,0,,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101,1", false, 0, 0, 0, 0},
        {"Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101,513", false, 0, 0, 0, 0},
        {"Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101,0", false, 0, 0, 0, 0},
        {"Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101", false, 0, 0, 0, 0},
        {",0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101,4", false, 0, 0, 0, 0},
        {"Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,,2:250/101,4", false, 0, 0, 0, 0},
        {"Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,,4", false, 0, 0, 0, 0},
        {"Echo,1,1,1,1,1,1,1,1,1,1,1,1,1,32767,9:9/9,512", true, 0x7f | 0x7dc00, 512, 0, 0},
        {"Echo,1,1,1,1,1,1,1,1,1,1,1,1,1,128,1:2/3.4,7,,,,Sysop", true, area_anonymous, 7, 2, 0},
        {"Echo,1,1,1,1,1,1,1,1,1,1,1,1,1,128,1:2/3.4,7,desc,,,JOHN DOE", true, area_anonymous, 7, 2, 1},
        {"Echo,1,1,1,1,1,1,1,1,1,1,1,1,1,128,1:2/3.4,7,desc,,", true, area_anonymous, 7, 2, 0},
        {"; comment", false, 0, 0, 0, 0},
        {"\x1a", false, 0, 0, 0, 0},
        {"   ", false, 0, 0, 0, 0},
    };
    for (const Bb2Case& c : cases) {
        std::string line = c.line;
        AreaRecord record;
        ASSERT_EQ(area_parse_bb2(line, record), c.kept) << c.line;
        if (!c.kept)
            continue;
        EXPECT_EQ(record.attributes, c.attributes) << c.line;
        EXPECT_EQ(record.number, c.number) << c.line;
        EXPECT_EQ(record.aux_number, 0) << c.line;
        EXPECT_EQ(record.address_index, c.address_index) << c.line;
        EXPECT_EQ(record.alias_index, c.alias_index) << c.line;
    }
    // Bit by bit: 0..6 stay, 7..14 move to 10, 11, 12, 14, 15, 16, 17, 18.
    const uint32_t moved[] = {10, 11, 12, 14, 15, 16, 17, 18};
    for (int bit = 0; bit < 15; ++bit) {
        std::string line = "E,1,1,1,1,1,1,1,1,1,1,1,1,1," + std::to_string(1u << bit) + ",1:1/1,1";
        AreaRecord record;
        ASSERT_TRUE(area_parse_bb2(line, record));
        EXPECT_EQ(record.attributes, bit < 7 ? 1u << bit : 1u << moved[bit - 7]) << bit;
    }
}

TEST_F(AreasTest, LoadBb2FromMsgPathWhenKrnIsNamed)
{
    // MSGAREAS.KRN named while TOTALAREAS is absent: MSGAREAS.BB2 of msg_path is read.
    dir.write("MSGAREAS.BB2",
              "; areas\r\n"
              "Netmail,0,7,0,0,0,1,0,0,0,999,999,0,0,292,2:250/101,1,Network mail,,,Sysop\r\n"
              "Broken,0,,0\r\n"
              "\x1a\r\n"
              "Echo,0,7,0,0,0,1,0,0,0,999,999,0,0,16,2:250/101,300\r\n"
              "  Local,0,7,0,0,0,1,0,0,0,999,999,0,0,0,2:250/101,12");
    config.msgareas_file = "msgareas.krn";
    areas_load_bb2();
    EXPECT_EQ(config.msgareas_file, "MSGAREAS.BB2");
    // Broken is dropped for its empty field, and the lone 1A byte does not end the file, so Echo
    // and Local still load.
    ASSERT_EQ(area_table.size(), 3u);
    EXPECT_EQ(area_table[0].name, "Netmail");
    EXPECT_EQ(area_table[0].name_crc, name_crc16("NETMAIL"));
    EXPECT_EQ(area_table[1].number, 300);
    EXPECT_EQ(area_table[2].name, "Local");
    EXPECT_EQ(max_area_number, 300);
}

TEST_F(AreasTest, LoadKrnAndReload)
{
    config.msgareas_file = "MSGAREAS.BB2";
    dir.write("MSGAREAS.KRN", "\nNETMAIL,32,0,1\n;x\nECHO,16,0,2\n,16,0,3\nLOCAL,0,0,7");
    areas_load_krn();
    EXPECT_EQ(config.msgareas_file, "MSGAREAS.KRN");
    ASSERT_EQ(area_table.size(), 3u);
    EXPECT_EQ(max_area_number, 7);

    // A reload moves current_area_rec to the new record of its area, or the placeholder.
    current_area_rec = area_record_find(2);
    dir.write("MSGAREAS.KRN", "ECHO,16,0,2\n");
    areas_load_krn();
    ASSERT_EQ(area_table.size(), 1u);
    EXPECT_EQ(current_area_rec, &area_table[0]);
    EXPECT_EQ(max_area_number, 2);
    dir.write("MSGAREAS.KRN", "OTHER,16,0,5\n");
    areas_load_krn();
    EXPECT_EQ(current_area_rec, &area_placeholder);
}

TEST_F(AreasTest, AreaFileFoundNowhereLeavesTheTable)
{
    dir.write("MSGAREAS.BB2", "Echo,0,7,0,0,0,1,0,0,0,999,999,0,0,16,2:250/101,3\n");
    areas_load_bb2();
    ASSERT_EQ(area_table.size(), 1u);
    config.msgareas_file = dir.file("NOWHERE.BB2");
    areas_load_bb2();
    EXPECT_EQ(area_table.size(), 1u);
}

TEST_F(AreasTest, AreaFileLockedEndsWithStatus1)
{
    const std::string name = dir.write("MSGAREAS.BB2", "x\n");
    File holder;
    ASSERT_EQ(holder.open(name, FileAccess::read_write, FileShare::deny_read_write), 0);
    // EXPECT_EXIT runs the call in a child process, so its exit with 1 does not end the test
    // program; holder has to stay open until then.
    EXPECT_EXIT(areas_load_bb2(), ::testing::ExitedWithCode(1), "Can't open MSGAREAS.KRN");
}

TEST_F(AreasTest, ArbitraryBytesNeverCrash)
{
    std::string bytes;
    // The formula gives the same bytes on every run, and the largest product, 19999 * 7919, still
    // fits a 32-bit int.
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>((i * 7919 + i / 13) % 256);
    bytes += std::string(3000, ',') + "\n" + std::string(1000, 'x');
    dir.write("MSGAREAS.BB2", bytes);
    dir.write("MSGAREAS.KRN", bytes);
    areas_load_bb2();
    areas_load_krn();
    // What survives may be nonsense, but a record without a name must not get into the table.
    for (const AreaRecord& record : area_table)
        EXPECT_FALSE(record.name.empty());
}

}  // namespace
