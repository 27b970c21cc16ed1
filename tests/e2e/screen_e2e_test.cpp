// The screen in a real terminal (tmux): framed windows over a CP437 backdrop, opened and
// closed again, and keys typed into the key reader.
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts two helper programs in tmux sessions and compares what the terminal shows, or what the
// key program logs, with fixed expectations. Each test has a session of its own and waits for a
// text before it relies on the screen, since the program draws on its own time. The window tests
// keep a capture from before a change and demand the same rows once the change is undone; the key
// tests read a file that is complete only after a later text or the program's end has been seen.
const std::string demo = std::string(PM_BIN_DIR) + "/e2e_win_demo";
const std::string echo = std::string(PM_BIN_DIR) + "/e2e_key_echo";

// Takes a fresh capture on each call. A row past the end gives an empty string, so the caller's
// find fails as an ordinary expectation instead of indexing out of range.
std::string row(TmuxSession& t, size_t n)
{
    auto lines = t.capture();
    return n < lines.size() ? lines[n] : std::string();
}

struct Size {
    int cols, rows;
};

class WindowDemo : public ::testing::TestWithParam<Size> {};

TEST_P(WindowDemo, WindowsOpenAndCloseOverTheBackdrop)
{
    // A missing tmux fails the test; it does not skip it.
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    const Size size = GetParam();
    TmuxSession t(demo, size.cols, size.rows);
    ASSERT_TRUE(t.wait_for("Penmark window demo"));
    ASSERT_TRUE(t.wait_for("stray stdout line"));  // stdout goes through the teletype
    // A background thread's cells appear while the program waits for a key.
    ASSERT_TRUE(t.wait_for("TICK 5"));
    std::vector<std::string> before = t.capture();
    // Stops here on a short capture, because the pop_back and the fixed indices below need the
    // rows to exist.
    ASSERT_GE(before.size(), static_cast<size_t>(size.rows));
    before.pop_back();  // the ticking row
    EXPECT_NE(before[2].find("Glyphs: ☺☻♥♦♣♠ ↑↓→← ▒▓█ ¢£¥ éàè"), std::string::npos) << before[2];
    EXPECT_NE(before[5].find("░░░░░░░░"), std::string::npos);

    t.send_keys("x");
    ASSERT_TRUE(t.wait_for("Window with frame style 0"));
    EXPECT_NE(row(t, 5).find("░░░░■───────── Style 0 ──────────↑░"), std::string::npos) << row(t, 5);
    EXPECT_NE(row(t, 10).find("░░░░↓────────────────────────────┘"), std::string::npos) << row(t, 10);
    // One key opens one window, and its title is awaited before the next key. The rows below are
    // checked with all four windows open.
    for (const char* style : {"Style 4", "Style 5", "Style 6"}) {
        t.send_keys("x");
        ASSERT_TRUE(t.wait_for(style));
    }
    EXPECT_NE(row(t, 8).find("┬─────────── Style 4 ────────────→"), std::string::npos) << row(t, 8);
    EXPECT_NE(row(t, 11).find("╔══════════════ Style 5 ═══════════════╗"), std::string::npos) << row(t, 11);
    EXPECT_NE(row(t, 15).find("■──────── Style 6 ─────────╖"), std::string::npos) << row(t, 15);
    EXPECT_NE(row(t, 20).find("╙──────────────────────────╜"), std::string::npos) << row(t, 20);
    // The shadow is dark grey (colour 8 = 90) on black.
    EXPECT_NE(t.capture_escapes().find("\033[90m"), std::string::npos);

    // Windows close in the reverse of the order they opened in, the newest first.
    for (const char* gone : {"Style 6", "Style 5", "Style 4", "Style 0"}) {
        t.send_keys("x");
        ASSERT_TRUE(t.wait_gone(gone)) << gone;
    }
    // Comparing all rows but the ticking one shows that the cells under the windows came back, not
    // merely that the titles went.
    std::vector<std::string> after = t.capture();
    after.pop_back();
    EXPECT_EQ(after, before);
    t.send_keys("x");
    ASSERT_TRUE(t.wait_for("DONE"));
    t.send_keys("x");
    EXPECT_TRUE(t.wait_ended());
}

// The same row numbers are checked at both sizes, so the demo's windows must not move down on a
// taller terminal.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowDemo, ::testing::Values(Size{80, 25}, Size{132, 50}));

TEST(WindowDemoAscii, OutsideUtf8TheLineDrawingSetIsUsed)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TmuxSession t(demo, 80, 25, "C");
    ASSERT_TRUE(t.wait_for("Penmark window demo"));
    // Look-alikes for letters and symbols, the line-drawing set for boxes and shades.
    EXPECT_NE(row(t, 2).find("Glyphs: "), std::string::npos);
    // The tail of the glyph row, ¢£¥ éàè, turns into c}Y eae. The brace is the pound sign's
    // position in the line-drawing set, and a plain capture shows it as the bare character.
    EXPECT_NE(row(t, 2).find("c}Y eae"), std::string::npos) << row(t, 2);
    t.send_keys("x");
    t.send_keys("x");
    t.send_keys("x");
    // Three keys open styles 0, 4 and 5; the last title implies the two before it.
    ASSERT_TRUE(t.wait_for("Style 5"));
    const std::string escapes = t.capture_escapes();
    EXPECT_NE(escapes.find("\x0e"), std::string::npos);  // shifted into the line-drawing set
    EXPECT_EQ(escapes.find("╔"), std::string::npos);
}

TEST(WindowDemoResize, ResizedTerminalIsRedrawnWithoutGarbage)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TmuxSession t(demo, 80, 25);
    ASSERT_TRUE(t.wait_for("stray stdout line"));
    t.send_keys("x");
    ASSERT_TRUE(t.wait_for("Style 0"));
    // Captured with a window open, so the redraw has to restore the window as well as the
    // backdrop.
    std::vector<std::string> before = t.capture();
    before.pop_back();
    t.resize(60, 20);
    ASSERT_TRUE(t.wait_for("Terminal 60x20 is smaller than the 80x25 screen"));
    t.resize(80, 25);
    ASSERT_TRUE(t.wait_gone("smaller than"));
    std::vector<std::string> after = t.capture();
    after.pop_back();
    EXPECT_EQ(after, before);
    t.send_keys("x");  // still alive and drawing
    ASSERT_TRUE(t.wait_for("Style 4"));
}

TEST(KeyEchoCrash, TerminalIsRestoredAfterACrash)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    const std::string modes = dir.file("modes");
    // The commands are joined with semicolons so that stty runs even though the program fails.
    // AFTER is printed last, so the modes file is complete once it shows.
    TmuxSession t("sh -c '" + echo + " " + dir.file("codes") + " crash 2>/dev/null; stty -a > " + modes +
                      "; echo AFTER'",
                  80, 25);
    ASSERT_TRUE(t.wait_for("READY"));
    t.send_keys("K");
    ASSERT_TRUE(t.wait_for("AFTER"));
    std::ifstream in(modes);
    std::vector<std::string> words;
    // Whole words are compared because stty writes a mode that is off with a leading minus: a
    // substring search for icanon would also accept -icanon.
    for (std::string w; in >> w;)
        words.push_back(w);
    ASSERT_FALSE(words.empty());
    // Cooked mode again: line editing, echo and the signal keys are back.
    for (const char* mode : {"icanon", "echo", "isig", "icrnl"})
        EXPECT_NE(std::find(words.begin(), words.end(), mode), words.end()) << mode;
}

// Reads decimal numbers up to the first thing that is not one; a file that can't be opened gives
// an empty list.
std::vector<int> read_codes(const std::string& file)
{
    std::vector<int> codes;
    std::ifstream in(file);
    int code;
    while (in >> code)
        codes.push_back(code);
    return codes;
}

TEST(KeyEcho, TypedKeysArriveAsTheSharedCodes)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    const std::string log = dir.file("codes");
    TmuxSession t(echo + " " + log, 80, 25);
    ASSERT_TRUE(t.wait_for("READY"));
    // Keys and codes stand in the same order. Enter must stay 13 and C-j 10, and C-c, C-q, C-s and
    // C-z must arrive as codes instead of acting as signals or flow control.
    struct {
        const char* keys;
        std::vector<int> codes;
    } script[] = {
        {"F1 F5 F10 F11 F12", {187, 191, 196, 131, 133}},
        {"S-F1 S-F10 C-F1 C-F10 M-F1 M-F10", {212, 221, 222, 231, 232, 241}},
        {"Home End Up Down Left Right PPage NPage IC DC", {199, 207, 200, 208, 203, 205, 201, 209, 210, 211}},
        {"C-Left C-Right C-Home C-End C-PPage C-NPage C-Up C-Down", {243, 244, 247, 245, 132, 246, 134, 135}},
        {"M-q M-p M-a M-j M-l M-z M-m M-w M-1 M-0 \"M-'\"", {144, 153, 158, 164, 166, 172, 178, 145, 248, 129, 130}},
        {"BTab Tab BSpace Enter C-j C-y", {143, 9, 8, 13, 10, 25}},
        {"C-c C-q C-s C-z C-^", {3, 17, 19, 26, 30}},
        {"a Z 7", {'a', 'Z', '7'}},
        {"Escape", {27}},
    };
    // Each step is seen through before the next is typed: an ESC followed at once by another
    // key would be the start of that key's sequence.
    std::vector<int> expected;
    for (const auto& step : script) {
        t.send_keys(step.keys);
        expected.insert(expected.end(), step.codes.begin(), step.codes.end());
        // The count is cumulative: 5 after the first step, 11 after the second. The trailing space
        // keeps a count of 5 from matching 50.
        ASSERT_TRUE(t.wait_for("COUNT " + std::to_string(expected.size()) + " ")) << step.keys << t.capture_text();
    }
    // Two bytes in UTF-8, but one key: it must arrive as the single CP437 code 0x82.
    t.send_literal("é");
    expected.push_back(0x82);
    t.send_keys("S-F12");  // the Scroll Lock toggle is not a key
    t.send_keys("a");
    expected.push_back('a');
    // The script gives 55 codes, é and a make 57. Had S-F12 been logged as a key the count would
    // be 58 and this wait would fail.
    ASSERT_TRUE(t.wait_for("COUNT " + std::to_string(expected.size()) + "  SCROLL 1")) << t.capture_text();
    // The three Qs end the program but are logged too, so they belong to the expected codes. The
    // log is read only after the session has ended.
    t.send_keys("Q Q Q");
    ASSERT_TRUE(t.wait_ended());
    expected.insert(expected.end(), {'Q', 'Q', 'Q'});
    EXPECT_EQ(read_codes(log), expected);
}

} // namespace
