// The text functions of the display, without a screen.
#include "reader/message_display.h"
#include "core/text_search.h"

#include "core/config.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "reader/reader_state.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// Breaks a whole text by calling wrap_next_line until the cursor it moves stands on the closing
// NUL. The loop ends only if a call with text left takes at least one character. A CR at the end
// of the text adds no empty line.
std::vector<std::string> wrap_all(const std::string& text, int width, bool show = false)
{
    std::vector<std::string> lines;
    const char* cursor = text.c_str();
    std::string line;
    while (*cursor) {
        wrap_next_line(width, show, cursor, line, text.c_str());
        lines.push_back(line);
    }
    return lines;
}

TEST(WrapNextLine, BreaksLikeTheBoard)
{
    // At width 8 the blank after bbb is the last that fits, so ccc starts the next line. In the
    // last case ^A and 127 k are the 128 characters skipped, which leaves TAIL. Literals are split
    // where a hex digit such as b or c follows \x01 or \x8d, as the escape would swallow it.
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"cr ends a line", "ab\rcd\r", 10, {"ab", "cd"}},
        {"word wrap at the last blank", "aaa bbb ccc\r", 8, {"aaa bbb", "ccc"}},
        {"a blank after a full line is eaten with its run", "aaaa    bbb\r", 4, {"aaaa", "bbb"}},
        {"no blank: cut at the width", "abcdefghij\r", 4, {"abcd", "efgh", "ij"}},
        {"exact width ends at its own cr", "abcd\refgh\r", 4, {"abcd", "efgh"}},
        {"lf and soft cr skipped", "a\nb\x8d" "c\r", 10, {"abc"}},
        {"trailing blanks removed", "ab   \r", 10, {"ab"}},
        {"kludge at start skipped", "\x01MSGID: x\rbody\r", 10, {"body"}},
        {"kludge after cr skipped", "one\r\x01PATH: 1\rtwo\r", 10, {"one", "two"}},
        {"a ^A inside a line is text", "a\x01" "b\r", 10, {"a\x01" "b"}},
        {"a kludge longer than 128 shows its rest", "\x01" + std::string(127, 'k') + "TAIL\r", 80, {"TAIL"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap_all(c.text, c.width), c.lines) << c.name;
    EXPECT_EQ(wrap_all("\x01MSGID: x\rbody\r", 20, true), (std::vector<std::string>{"\x01MSGID: x", "body"}));
}

TEST(WrapNextLine, NullAndEndCursors)
{
    const char* cursor = nullptr;
    std::string line = "old";
    wrap_next_line(80, false, cursor, line, nullptr);
    EXPECT_EQ(line, "");
    EXPECT_EQ(cursor, nullptr);
    const std::string text = "x";
    // One past the x is the closing NUL. The cursor must stay there, or a caller would read on
    // behind the text.
    const char* end = text.c_str() + 1;
    wrap_next_line(80, false, end, line, text.c_str());
    EXPECT_EQ(line, "");
    EXPECT_EQ(end, text.c_str() + 1);
}

TEST(IsQuoteLine, AGreaterThanInTheFirstSixWithoutALessThanBefore)
{
    EXPECT_TRUE(is_quote_line("  >text"));
    EXPECT_TRUE(is_quote_line("JS> text"));
    // Five blanks put the > in sixth place, the last that counts; a sixth blank moves it out of
    // reach and the line is plain.
    EXPECT_TRUE(is_quote_line("     >"));
    EXPECT_FALSE(is_quote_line("      >"));
    EXPECT_FALSE(is_quote_line("<a> text"));
    EXPECT_FALSE(is_quote_line("plain"));
    EXPECT_FALSE(is_quote_line(""));
}

TEST(AnsiColorSeq, ColourNumbersIndexTheTables)
{
    EXPECT_EQ(ansi_color_seq(0, 0), "\033[0;2;30;40m");
    // The foreground comes first. Blue is 1 and red is 4 here but 4 and 1 in ANSI, so (1, 4)
    // becomes 34 and 41 and a plain sum with 30 and 40 would swap them. From 8 up the foreground
    // is bold: 11 is 8 + 3, bold cyan.
    EXPECT_EQ(ansi_color_seq(1, 4), "\033[0;2;34;41m");
    EXPECT_EQ(ansi_color_seq(11, 0), "\033[0;1;36;40m") << "light cyan, the default text colour";
    EXPECT_EQ(ansi_color_seq(15, 7), "\033[0;1;37;47m");
    EXPECT_EQ(ansi_color_seq(16, 0), "\033[0;2;37;40m") << "out of range: light grey on black";
    EXPECT_EQ(ansi_color_seq(3, 8), "\033[0;2;37;40m");
    EXPECT_EQ(ansi_color_seq(-1, 0), "\033[0;2;37;40m");
}

TEST(StripSeenBy, BetweenOriginAndPath)
{
    // SEEN-BY lines are cut after the last origin line only, up to the PATH line or the end of the
    // text. In the last case they stand before the last origin and stay.
    struct Case {
        const char* name;
        std::string text, result;
    } cases[] = {
        {"seen-by and path", "a\r * Origin: x\rSEEN-BY: 1/2\rSEEN-BY: 1/3\r\x01PATH: 1/2\r",
         "a\r * Origin: x\r\x01PATH: 1/2\r"},
        {"seen-by alone ends the text", "a\r * Origin: x\rSEEN-BY: 1/2\r", "a\r * Origin: x\r"},
        {"kludge seen-by", "a\r * Origin: x\r\x01SEEN-BY: 1/2\r", "a\r * Origin: x\r"},
        {"no origin: nothing", "a\rSEEN-BY: 1/2\r", "a\rSEEN-BY: 1/2\r"},
        {"the last origin counts", "\r * Origin: q\rSEEN-BY: 9\r * Origin: x\rb\r", "\r * Origin: q\rSEEN-BY: 9\r * Origin: x\rb\r"},
    };
    for (Case c : cases) {
        strip_seen_by(c.text);
        EXPECT_EQ(c.text, c.result) << c.name;
    }
}

TEST(TrimTrailingCr, NeverTheFirstCharacter)
{
    // A text of nothing but CRs keeps one of them, and a CR between other characters is left
    // alone.
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"ab\r\r\r", "ab"}, {"\r\r", "\r"}, {"\r", "\r"}, {"", ""}, {"a\rb", "a\rb"}}) {
        trim_trailing_cr(in);
        EXPECT_EQ(in, out);
    }
}

TEST(Rot13Text, LettersOnlyKludgesAndTheOriginMarkerKept)
{
    std::string text = "\x01MSGID: abc\rHello, Zz!\r * Origin: Board\r";
    // The same call enciphers and deciphers, since two turns by 13 make 26. That holds because
    // both passes leave the same parts alone, the ^A line and the origin marker.
    rot13_text(text);
    EXPECT_EQ(text, "\x01MSGID: abc\rUryyb, Mm!\r * Origin: Obneq\r");
    rot13_text(text);
    EXPECT_EQ(text, "\x01MSGID: abc\rHello, Zz!\r * Origin: Board\r");
}

TEST(FindInText, ComparesAtMostLimitCharacters)
{
    EXPECT_EQ(find_in_text(512, "\x01MSGID:", "abc\x01MSGID: 1"), 3u);
    EXPECT_EQ(find_in_text(512, "zzz", "abc"), std::string_view::npos);
    EXPECT_EQ(find_in_text(2, "abX", "xxab"), 2u) << "a needle longer than the limit matches on its start";
}

TEST(FindInText, KludgeNeedlesAreFoundWhereverTheyStand)
{
    using namespace std::string_literals;
    const std::string marker = "\r\x01" "ENCRYPTX\r";
    const struct {
        // In the third case ^A, eight letters and a CR make 10 characters before the marker; the
        // near miss without its X makes 9. The s suffix keeps the NUL in the last text, which must
        // not end the search.
        std::string text;
        size_t at;
    } cases[] = {
        {marker, 0},
        {"abc" + marker, 3},
        {"\x01" "ENCRYPTX\r" + marker, 10},                    // a ^A without the CR before it
        {"\r\x01" "ENCRYPT\r\x01" "ENCRYPTX\r", 9},           // a near miss, then the marker
        {"\x01\x01\r\x01" "ENCRYPTX\rtail", 2},
        {"text\r\x01" "ENCRYPTX", std::string_view::npos},     // cut short at the end
        {"\x01", std::string_view::npos},
        {"", std::string_view::npos},
        {"a\0b"s + marker + marker, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(find_in_text(512, marker, c.text), c.at);
        EXPECT_EQ(find_in_text(512, marker, c.text), text_search(false, c.text, marker));
    }
    EXPECT_EQ(find_in_text(2, "\r\x01" "X", "ab\r\x01"), 2u) << "only the first two characters count";
    EXPECT_EQ(find_in_text(512, "\x01" "MSGID:", "\x01" "msgid: 1"), std::string_view::npos) << "case counts";
}

TEST(ExpandCaretCodes, CodesAndLimits)
{
    // The expansion reads the user name and the quiet flag from globals and can set slow_output,
    // so the three get known values first.
    current_user_name = "Sysop Person";
    config.quiet = true;
    slow_output = false;
    EXPECT_EQ(expand_caret_codes("Hi ^U1, ^u2!"), "Hi Sysop, Person!\r\n");
    EXPECT_EQ(expand_caret_codes("^U0 ^U"), " Sysop Person Sysop Person\r\n") << "a leading caret gets a blank";
    EXPECT_EQ(expand_caret_codes("^A1bold^A0"), " \033[1mbold\033[0;1;32m\r\n");
    EXPECT_EQ(expand_caret_codes("x^AAy"), "x\033[36my\r\n");
    EXPECT_EQ(expand_caret_codes("x^H3y^Hz"), "x\b\b\by\bz\r\n") << "H with and without a digit";
    EXPECT_EQ(expand_caret_codes("^R"), " unlimited\r\n");
    EXPECT_EQ(expand_caret_codes("a^Bb"), "ab\r\n") << "no bell while quiet";
    EXPECT_EQ(expand_caret_codes("a^Qb"), "aQb\r\n") << "an unknown code keeps its piece";
    EXPECT_EQ(expand_caret_codes("\r\n"), "\r\n");
    EXPECT_EQ(expand_caret_codes("s^Sx"), "sx\r\n");
    EXPECT_TRUE(slow_output);
    // ^S writes no characters but sets this flag, which outlasts the call, so it is taken back
    // here.
    slow_output = false;
    std::string line = "x";
    // Sixty times the nine letters of unlimited would be 540 characters, well past the limit.
    for (int i = 0; i < 60; ++i)
        line += "^R";
    EXPECT_LE(expand_caret_codes(line).size(), 222u) << "220 characters and the CR LF";
}

TEST(ExpandCaretCodes, DateAndTime)
{
    // The virtual clock keeps the time read here equal to the time read inside the call; a real
    // clock could tick to the next second between the two.
    clock_set_virtual(true);
    const time_t now = clock_wall_seconds();
    tm local{};
    localtime_r(&now, &local);
    char date[16], time_text[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(time_text, sizeof time_text, "%H:%M:%S", &local);
    EXPECT_EQ(expand_caret_codes("^D ^T"), std::string(" ") + date + " " + time_text + "\r\n");
    clock_set_virtual(false);
}

}  // namespace
