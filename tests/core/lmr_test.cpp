/*
 * Checks how last-read pointers travel between the last_read vector and one user's record in the
 * pointer file. The tests set config and last_read, call lmr_load or lmr_save, and compare the
 * vector or the raw bytes of a file in a temporary directory. SetUp chooses 200 areas of two
 * bytes, so a record takes 400 bytes until a test changes the config.
 */
#include "core/lmr.h"

#include "core/config.h"
#include "core/globals.h"
#include "core_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LmrTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        use_msg_path();
        config.total_areas = 200;
        config.areas_bb2 = false;
        // One entry more than a record holds: 201 in memory against 200 in the file.
        last_read.assign(201, 0);
    }

    // Low byte first: 0x1234 gives 0x34, 0x12. The braces matter, as parentheses would take the
    // two values as a count and a fill character.
    static std::string le16(uint16_t v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }
};

TEST_F(LmrTest, RecordOfUser3StartsAtByte800)
{
    std::string file(3 * 400, '\0');
    file.replace(800, 2, le16(0x1234));
    file.replace(800 + 398, 2, le16(77));
    dir.write("LASTREAD.BBS", file);
    config.user_number = 3;
    EXPECT_EQ(lmr_record_offset(), 800u);
    lmr_load();
    EXPECT_EQ(last_read[0], 0x1234);
    EXPECT_EQ(last_read[199], 77);
    EXPECT_EQ(last_read[200], 0) << "the last entry is never read";
}

TEST_F(LmrTest, ShortFileReadsAsZeros)
{
    std::string file;
    for (int i = 0; i < 150; ++i)
        file += le16(static_cast<uint16_t>(i + 1));
    file += "\x05";  // half an entry: its low byte is read
    dir.write("LASTREAD.BBS", file);
    // Filled with a nonzero value, so the zeros expected below can only come from the load.
    last_read.assign(201, 999);
    config.user_number = 1;
    lmr_load();
    EXPECT_EQ(last_read[0], 1);
    EXPECT_EQ(last_read[149], 150);
    EXPECT_EQ(last_read[150], 5);
    for (int i = 151; i < 200; ++i)
        EXPECT_EQ(last_read[i], 0) << i;

    // Record 9 would start at 8 * 400 = 3200, while the file has 301 bytes.
    config.user_number = 9;  // record wholly past the end
    lmr_load();
    EXPECT_EQ(last_read[0], 0);
}

TEST_F(LmrTest, MissingFileOrUserZeroReadsAsZeros)
{
    last_read.assign(201, 5);
    config.user_number = 1;
    lmr_load();
    EXPECT_EQ(last_read[0], 0);
    dir.write("LASTREAD.BBS", std::string(400, '\x01'));
    last_read.assign(201, 5);
    config.user_number = 0;
    lmr_load();
    EXPECT_EQ(last_read[7], 0);
    lmr_save();
    EXPECT_EQ(dir.read("LASTREAD.BBS"), std::string(400, '\x01')) << "user 0 has no record to write";
}

TEST_F(LmrTest, SaveGrowsTheFileAndKeepsOtherRecords)
{
    config.user_number = 5;
    last_read[0] = 0x0102;
    last_read[199] = 0xffff;
    lmr_save();
    std::string file = dir.read("LASTREAD.BBS");
    // Records 1 to 4 come into being as zeros ahead of user 5's.
    ASSERT_EQ(file.size(), 5u * 200 * 2);
    EXPECT_EQ(file.substr(0, 1600), std::string(1600, '\0'));
    EXPECT_EQ(file.substr(1600, 2), le16(0x0102));
    EXPECT_EQ(file.substr(1998, 2), le16(0xffff));

    config.user_number = 2;
    last_read.assign(201, 0);
    last_read[3] = 42;
    lmr_save();
    file = dir.read("LASTREAD.BBS");
    ASSERT_EQ(file.size(), 2000u);
    // Entry 3 of record 2: 400 + 3 * 2 = 406.
    EXPECT_EQ(file.substr(400 + 6, 2), le16(42));
    EXPECT_EQ(file.substr(1600, 2), le16(0x0102)) << "user 5 untouched";

    config.user_number = 5;
    lmr_load();
    EXPECT_EQ(last_read[0], 0x0102);
    EXPECT_EQ(last_read[3], 0);
}

TEST_F(LmrTest, SecondGenerationFileName)
{
    config = Config();
    EXPECT_EQ(lmr_file_name(), msg_path + "LASTREAD.BB2");
    config.user_number = 1;
    last_read.assign(513, 1);
    lmr_save();
    EXPECT_EQ(dir.read("LASTREAD.BB2").size(), 1024u) << "records of 512 entries";
}

TEST_F(LmrTest, OffsetsBeyond32BitsAreRefused)
{
    config.total_areas = 65535;
    config.user_number = 65535;
    // 65534 * 65535 * 2 is about 8.6 billion, above the 32-bit limit of 4294967295; user 32768
    // below gives 4294770690, which still fits.
    EXPECT_FALSE(lmr_record_offset());
    config.user_number = 32768;
    EXPECT_EQ(lmr_record_offset(), 32767u * 65535u * 2u);
    config.user_number = 0;
    EXPECT_FALSE(lmr_record_offset());
}

}  // namespace
