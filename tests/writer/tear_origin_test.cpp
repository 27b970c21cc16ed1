// The tear and origin lines of echomail: the per-area lists, the rotating files and their
// indexes, the defaults, and the " Default Origin " dialog.
#include "writer/compose_fixture.h"

namespace {

// Checks the text that write_tear_and_origin adds to the end of an echomail, byte for byte,
// against small list and rotation files written into the test directory. SetUp leaves area 26 as
// the only one and gives the writer the address 2:250/1; lines() then returns what was added. The
// rotation index stays on disk between calls, so the order of the lines() calls matters. The last
// test drives the dialog by keys and looks at config afterwards.
class TearOrigin : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        area_table.clear();
        add_area(26, "ECHO26", area_echo);
        current_area = 26;
        current_area_rec = area_record_find(26);
        config.tear_line = "--- KPen-Linux 1.20";
        current_header = MsgHeader{};
        current_header.orig_zone = 2, current_header.orig_net = 250, current_header.orig_node = 1;
    }
    std::string lines()
    {
        // The leading x lets the returned count be checked: it covers only the bytes added after
        // it.
        std::string out = "x";
        const size_t n = write_tear_and_origin(out);
        EXPECT_EQ(n, out.size() - 1);
        return out.substr(1);
    }
    // Its first CR ends the tear line before it, or opens the text when there is no tear line.
    const std::string origin = "\r * Origin: The Test Board (2:250/1)\r";
};

TEST_F(TearOrigin, DefaultsAndAPointAddress)
{
    EXPECT_EQ(lines(), "\r--- KPen-Linux 1.20" + origin);
    current_header.orig_point = 5;
    EXPECT_EQ(lines(), "\r--- KPen-Linux 1.20\r * Origin: The Test Board (2:250/1.5)\r");
}

TEST_F(TearOrigin, RotatingTearsTakeTurnsThroughTheirIndex)
{
    // Area 26 is 1a in hex, hence the extension 01a of its own rotation file.
    dir.write("ROTTEARS.01a", "A\r\nB\r\nC\r\n");
    EXPECT_EQ(lines(), "\r--- A" + origin);
    EXPECT_EQ(lines(), "\r--- B" + origin);
    EXPECT_EQ(lines(), "\r--- C" + origin);
    EXPECT_EQ(lines(), "\r--- A" + origin) << "the end of the file starts the round again";
    // Line A with its CR LF takes 3 bytes, and the fourth call wrapped round to A, so B is next.
    EXPECT_EQ(dir.read("ROTTDX.01a"), "3\r\n") << "the offset of line B";
    EXPECT_FALSE(file_info("ROTTDX.BBS").exists);
}

TEST_F(TearOrigin, SharedRotationAndRotatingOrigins)
{
    dir.write("ROTTEARS.BBS", "Shared\n");
    dir.write("ROTORIGS.BBS", "Spinning origin\n");
    EXPECT_EQ(lines(), "\r--- Shared\r * Origin: Spinning origin (2:250/1)\r\r")
        << "a rotating origin is followed by one more CR";
    // Both indexes now stand at the end of their one-line files: 6 letters and LF make 7, 15
    // characters and LF make 16.
    EXPECT_EQ(dir.read("ROTTDX.BBS"), "7\r\n");
    EXPECT_EQ(dir.read("ROTIDX.BBS"), "16\r\n");
}

TEST_F(TearOrigin, PerAreaLists)
{
    struct Case {
        std::string tears, origins, out, why;
    };
    const Case cases[] = {
        {"25 other\r\n26;notear\r\n", "", origin, "notear in any case: no tear line, the origin stays"},
        {"26\r\n", "", "\r---" + origin, "a line with the number alone: the bare tear"},
        {"  26   spaced out  \n", "", "\r--- spaced out" + origin, "blanks around the text go"},
        {"26 T\n", "26 NOORIGIN\n", "\r--- T\r", "NOORIGIN: one CR after the tear"},
        {"26 T\n", "26 noorigin\n", "\r--- T\r * Origin: noorigin (2:250/1)\r", "NOORIGIN only in its own case"},
        {"", "26  Two blanks\n", "\r--- KPen-Linux 1.20\r * Origin:  Two blanks (2:250/1)\r",
         "an origin keeps the blanks after the first"},
    };
    for (const Case& c : cases) {
        dir.write("TEARLINS.BBS", c.tears);
        dir.write("ORIGINS.BBS", c.origins);
        EXPECT_EQ(lines(), c.out) << c.why;
    }
}

TEST_F(TearOrigin, EmptyRotatingLinesArePassedOverAndUseDefault)
{
    // The rotation never sticks at an empty line, wherever it stands.
    dir.write("ROTTEARS.01a", "TearA\r\n\r\nTearB\r\n\r\n");
    for (const char* tear : {"TearA", "TearB", "TearA", "TearB"})
        EXPECT_EQ(lines(), std::string("\r--- ") + tear + origin);
    // TearA ends at 7, the empty line at 9 and TearB at 16; the next call would skip the last
    // empty line and wrap.
    EXPECT_EQ(dir.read("ROTTDX.01a"), "16\r\n") << "past TearB";

    // A file of empty lines only: no tear line and the default origin, even with a listed one.
    dir.write("ROTTEARS.01a", "\r\n\r\n");
    dir.write("ORIGINS.BBS", "26 Listed origin\r\n");
    // The index still says 16 although the file is now 4 bytes long, and the result must not
    // suffer from that.
    EXPECT_EQ(lines(), origin);

    config.use_default_origin = true;
    EXPECT_EQ(lines(), origin) << "USEDEFAULT: no tear line";
    dir.write("ROTORIGS.01a", "Rotating\r\n");
    EXPECT_EQ(lines(), "\r * Origin: Rotating (2:250/1)\r\r") << "rotating origins are still used";
    config.use_default_origin = false;
}

TEST_F(TearOrigin, DefaultOriginDialog)
{
    take_turns([&] { default_origin_dialog(); },
               {[&] {
                    EXPECT_TRUE(screen_shows(" Default Origin "));
                    EXPECT_TRUE(screen_shows("* Origin:    The Test Board")) << screen.text(20);
                    // The cursor starts in the origin field. The blanks typed after the new origin
                    // are gone once F10 has stored it.
                    screen.keys({key_ctrl_y});
                    screen.type("New origin   ");
                    screen.keys({key_down, key_ctrl_y});
                    screen.type("--- Mine");
                    screen.keys({key_f10});
                }});
    EXPECT_EQ(config.default_origin, "New origin");
    EXPECT_EQ(config.tear_line, "--- Mine");
    take_turns([&] { default_origin_dialog(); }, {[&] {
                   // Empties the field first, so that a dialog that stored its fields on ESC would
                   // be caught.
                   screen.keys({key_ctrl_y});
                   screen.keys({key_esc});
               }});
    EXPECT_EQ(config.default_origin, "New origin") << "ESC changes nothing";
}

}  // namespace
