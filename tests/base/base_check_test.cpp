// The base checker on boards damaged on purpose, one kind of damage each, and on sound ones.
#include "base/base_check.h"
#include "base/msg_header.h"
#include "base/pmcheck_main.h"
#include "base/tpack_text.h"
#include "support/board.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the base checker on small boards made in a temporary directory. SetUp writes two sound
// areas, of four and two messages; a test then damages the files byte by byte or through
// patch_header, and looks at the findings of check_base and at the exit status of pmcheck_main.
// The statuses expected are 0 for a sound board, 1 for findings and 2 for what cannot be read or a
// bad command line.
std::string read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Decodes one header record, lets change alter it and writes it back in place, so the other
// records keep their bytes. msg counts from 1, and the record must exist.
void patch_header(const TempDir& dir, uint16_t msg, const std::function<void(MsgHeader&)>& change)
{
    const std::string name = dir.file("KDATA.001");
    std::string data = read_file(name);
    MsgHeader header;
    msg_header_decode(reinterpret_cast<const unsigned char*>(&data[(msg - 1) * msg_header_size]), header);
    change(header);
    msg_header_encode(header, reinterpret_cast<unsigned char*>(&data[(msg - 1) * msg_header_size]));
    write_file(name, data);
}

// check_base gets the directory with its slash at the end, pmcheck gets it without.
std::string dir_of(const TempDir& dir) { return dir.path() + "/"; }

CheckReport check(const TempDir& dir, uint16_t total_areas = 0)
{
    CheckReport report;
    check_base(dir_of(dir), total_areas, report);
    return report;
}

// Calls the program's main function within the test process. The pointers go into args, which
// outlives the call.
int run_pmcheck(const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>("pmcheck")};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    std::fflush(stdout);
    return pmcheck_main(static_cast<int>(argv.size()), argv.data());
}

class BaseCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board_reset(dir);
        std::vector<BoardMessage> messages = board_messages(4);
        std::string long_text;
        for (int i = 0; i < 80; ++i)
            long_text += "Line " + std::to_string(i) + " of a text long enough to be packed.\r";
        MsgHeader packed{};
        // Packs long_text in place. The header here serves only this call; the test needs the text
        // to be really packed, since the damage to message 4 aims at its packed form.
        ASSERT_TRUE(tpack_text(packed, long_text));
        // Stored as the base stores a packed text: its bytes, a NUL, length bytes + 1.
        messages[3].text = long_text;
        messages[3].attr2 = attr2_packed;
        board_write_area(dir, 1, messages);
        board_write_area(dir, 2, board_messages(2));
    }

    TempDir dir;
};

TEST_F(BaseCheckTest, SoundBoardIsClean)
{
    const CheckReport report = check(dir);
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(report.findings.empty()) << report.findings.front().text;
    EXPECT_EQ(2u, report.areas);
    // Four messages in area 1 and two in area 2.
    EXPECT_EQ(6ul, report.messages);
    EXPECT_EQ(0, run_pmcheck({dir.path()}));
}

struct Damage {
    const char* name;
    std::function<void(const TempDir&)> apply;
    // A part of the expected text is enough, as it is looked up with find.
    const char* finding;
};

TEST_F(BaseCheckTest, EachKindOfDamageIsFound)
{
    const Damage damages[] = {
        {"torn record", [](const TempDir& d) { write_file(d.file("KDATA.001"), read_file(d.file("KDATA.001")) + std::string(100, 'x')); },
         "torn last header record (100 of 190 bytes)"},
        {"outside KTEXT", [](const TempDir& d) { patch_header(d, 2, [](MsgHeader& h) { h.text_offset = 1u << 20; }); },
         "lies outside KTEXT"},
        {"inside another text", [](const TempDir& d) {
             const uint32_t first = board_read_header(d, 1, 1).text_offset;
             // Three bytes in, not at the start: two headers with the very same offset and length
             // count as sound copies.
             patch_header(d, 2, [first](MsgHeader& h) { h.text_offset = first + 3; });
         },
         "text starts inside the text of message 1"},
        {"no NUL", [](const TempDir& d) {
             const MsgHeader h = board_read_header(d, 1, 3);
             std::string text = read_file(d.file("KTEXT.001"));
             // text_length includes the NUL, so the last byte of the stored text is at offset +
             // length - 1.
             text[h.text_offset + h.text_length - 1] = 'x';  // its NUL
             write_file(d.file("KTEXT.001"), text);
         },
         "text has no NUL where its length ends"},
        {"packed garbage", [](const TempDir& d) {
             const MsgHeader h = board_read_header(d, 1, 4);
             std::string text = read_file(d.file("KTEXT.001"));
             // Four bytes replace four, so the texts keep their places and only the start of the
             // packed text is wrong.
             text.replace(h.text_offset, 4, "12\r\r");
             write_file(d.file("KTEXT.001"), text);
         },
         "packed text has a bad length line"},
        {"reply link", [](const TempDir& d) { patch_header(d, 1, [](MsgHeader& h) { h.reply_next = 99; }); },
         "reply link to message 99, which does not exist"},
        {"last-read past the end", [](const TempDir& d) {
             std::string record(512 * 2, '\0');
             // Each area takes two bytes, low byte first, so area 2 of the first user starts at
             // byte 2.
             record[2] = 9;  // user 1, area 2: pointer 9 of 2 messages
             write_file(d.file("LASTREAD.BB2"), record);
         },
         "user 1, area 2: pointer 9 past the last message (2)"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Called again by hand to give each kind of damage a fresh sound board; the framework does
        // it only once per test.
        SetUp();
        damage.apply(dir);
        const CheckReport report = check(dir);
        // Must stop the test here, as findings[0] is read below.
        ASSERT_FALSE(report.findings.empty());
        bool found = false;
        // Damage may bring other findings too; one that fits is enough.
        for (const CheckFinding& f : report.findings)
            found = found || f.text.find(damage.finding) != std::string::npos;
        EXPECT_TRUE(found) << report.findings[0].text;
        EXPECT_EQ(1, run_pmcheck({dir.path()}));
    }
}

TEST_F(BaseCheckTest, CopiesSharingOneTextAreSound)
{
    // Message 2 is pointed at the whole text of message 1, which must not be taken for an overlap.
    const MsgHeader first = board_read_header(dir, 1, 1);
    patch_header(dir, 2, [&first](MsgHeader& h) {
        h.text_offset = first.text_offset;
        h.text_length = first.text_length;
    });
    EXPECT_TRUE(check(dir).findings.empty());
}

TEST_F(BaseCheckTest, WhatCannotBeReadEndsWithStatusTwo)
{
    EXPECT_EQ(2, run_pmcheck({dir.file("missing")}));
    EXPECT_EQ(2, run_pmcheck({}));
    // A total of 0 is refused on the command line, though check passes 0 to check_base by default.
    EXPECT_EQ(2, run_pmcheck({"--total-areas", "0", dir.path()}));
    // The headers stay while their text file goes, which must end as unreadable and not as a
    // finding.
    std::remove(dir.file("KTEXT.001").c_str());
    EXPECT_EQ(2, run_pmcheck({dir.path()}));
}

}  // namespace
