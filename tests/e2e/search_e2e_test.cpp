// Searching and the twit list in penmark in a real terminal (tmux) on the demo board, at
// 80x25 and 132x50: a search from the reader finds the right message, Ctrl-Y hides its
// sender from then on (also after the area is entered again, from the file), and the
// twit file on disk is written in the board's format; a body search finds the words of a
// packed text.
#include "base/msg_header.h"
#include "core/text_clean.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Size {
    int cols, rows;
};

class SearchE2e : public ::testing::TestWithParam<Size> {};

std::vector<MsgHeader> headers_of(const TempDir& dir, const char* kdata)
{
    const std::string bytes = dir.read(kdata);
    std::vector<MsgHeader> out(bytes.size() / msg_header_size);
    for (size_t i = 0; i < out.size(); ++i)
        msg_header_decode(reinterpret_cast<const unsigned char*>(bytes.data()) + i * msg_header_size, out[i]);
    return out;
}

// A message the reader shows without asking for a key: neither packed nor enciphered.
bool plain(const TempDir& dir, const MsgHeader& h)
{
    if (h.attr2 & (attr2_packed | attr2_deleted))
        return false;
    const std::string text = dir.read("KTEXT.002").substr(h.text_offset, h.text_length);
    return text.find("ENCRYPT") == std::string::npos;
}

TEST_P(SearchE2e, SearchFindsTheSenderAndCtrlYHidesHim)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);

    // The sender of the last message; the search from message 1 finds his first message
    // after it, and after the twit entry the next message from anybody else shows.
    const std::vector<MsgHeader> h = headers_of(dir, "KDATA.002");
    ASSERT_GT(h.size(), 10u);
    const std::string name = h.back().from.data();
    size_t found = 0;
    for (size_t i = 1; i < h.size() && !found; ++i)
        if (text_equal_any_case(h[i].from.data(), name))
            found = i + 1;
    ASSERT_NE(found, 0u);
    ASSERT_TRUE(plain(dir, h[found - 1]));
    size_t next = found + 1;
    while (next <= h.size() && text_equal_any_case(h[next - 1].from.data(), name))
        ++next;
    ASSERT_LE(next, h.size());
    ASSERT_TRUE(plain(dir, h[next - 1]));
    const std::string total = " of " + std::to_string(h.size()) + " in Area #2";

    TmuxSession t("sh -c 'cd " + dir.path() + " && PENMCFG= PENMAPP= exec " + PM_BIN_DIR + "/penmark PENMARK.CFG'",
                  size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    const auto read_from_the_top = [&] {
        t.send_keys("r");
        ASSERT_TRUE(t.wait_for("Area: OS2PROG"));
        t.send_keys("C-Home");
        ASSERT_TRUE(t.wait_for("| #1" + total));
    };
    read_from_the_top();

    t.send_keys("F6");
    ASSERT_TRUE(t.wait_for(" Message Search Criteria "));
    ASSERT_TRUE(t.wait_for(" ESC to save, F10 to save & search"));
    t.send_literal(name);
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for("| #" + std::to_string(found) + total)) << t.capture_text();
    EXPECT_EQ(t.capture()[0].substr(0, 4 + name.size()), "Fm: " + name);

    const time_t before = std::time(nullptr);
    t.send_keys("C-y");
    ASSERT_TRUE(t.wait_for(" Make an asshole "));
    ASSERT_TRUE(t.wait_for("From: " + name));
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for("| #" + std::to_string(next) + total)) << t.capture_text();

    // "Name_with_blanks FN expiry" with the 30 days of the dialog's default.
    std::string expected_text = name;
    for (char& c : expected_text)
        if (c == ' ')
            c = '_';
    const std::string file = dir.read("assholes.002");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(file, m, std::regex("(\\S+) FN (\\d+)\r\n"))) << file;
    EXPECT_EQ(m[1].str(), expected_text);
    const long long expiry = std::stoll(m[2].str());
    EXPECT_GE(expiry, before + 29LL * 86400);
    EXPECT_LE(expiry, std::time(nullptr) + 29LL * 86400);

    // From then on the search passes over him, also once the area has been left and
    // entered again, when its twit list comes from the file.
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("PageDown");
    ASSERT_TRUE(t.wait_for("[A]rea change (#3/"));
    t.send_keys("PageUp");
    ASSERT_TRUE(t.wait_for("[A]rea change (#2/OS2PROG)"));
    read_from_the_top();
    t.send_keys("C-l");
    ASSERT_TRUE(t.wait_for(" Complete ")) << t.capture_text();
    t.send_keys("Space");
    ASSERT_TRUE(t.wait_gone(" Complete "));
    EXPECT_NE(t.capture_text().find("| #1" + total), std::string::npos);

    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("d");
    ASSERT_TRUE(t.wait_gone(" Main Menu "));
}

TEST_P(SearchE2e, ABodySearchFindsAWordOfAPackedText)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TempDir dir;
    ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);
    const std::vector<MsgHeader> h = headers_of(dir, "KDATA.002");
    size_t packed = 0;
    for (size_t i = 0; i < h.size() && !packed; ++i)
        if (h[i].attr2 & attr2_packed)
            packed = i + 1;
    ASSERT_NE(packed, 0u);
    const std::string total = " of " + std::to_string(h.size()) + " in Area #2";

    TmuxSession t("sh -c 'cd " + dir.path() + " && PENMCFG= PENMAPP= exec " + PM_BIN_DIR + "/penmark PENMARK.CFG'",
                  size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("r");
    ASSERT_TRUE(t.wait_for("Area: OS2PROG"));
    t.send_keys("C-Home");
    ASSERT_TRUE(t.wait_for("| #1" + total));
    // The words stand only in the unpacked text, in any case.
    t.send_keys("F6");
    ASSERT_TRUE(t.wait_for(" Message Search Criteria "));
    t.send_keys("Down");
    t.send_keys("Down");
    t.send_keys("Down");
    t.send_literal("so that it PACKS well");
    t.send_keys("F10");
    ASSERT_TRUE(t.wait_for("| #" + std::to_string(packed) + total)) << t.capture_text();
    EXPECT_TRUE(t.wait_for("repeated so that it packs well."));

    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for(" Main Menu "));
    t.send_keys("d");
    ASSERT_TRUE(t.wait_gone(" Main Menu "));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SearchE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) { return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows); });

}  // namespace
