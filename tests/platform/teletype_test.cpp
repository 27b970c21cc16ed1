// The teletype on the headless screen: control characters, wrap and scroll, ANSI escapes.
#include "platform/console_write.h"
#include "platform/headless.h"
#include "platform/line_ends.h"
#include "platform/teletype.h"
#include "support/headless_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TeletypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_set_cursor(0, 0);
        out("\033[0m");
    }
    void out(const std::string& s) { console_write(s.data(), s.size()); }
    std::pair<int, int> cursor()
    {
        int c, r;
        screen_get_cursor(c, r);
        return {c, r};
    }
    HeadlessScreen screen{80, 25};
};

TEST_F(TeletypeTest, ConsoleOutputGoesIntoTheCells)
{
    out("Version KPen-OS/2 1.20\r\n");
    EXPECT_EQ(screen.text(0, 0, 22), "Version KPen-OS/2 1.20");
    EXPECT_EQ(cursor(), std::make_pair(0, 1));
}

TEST_F(TeletypeTest, LineFeedKeepsTheColumnAndCarriageReturnGoesHome)
{
    out("ab\ncd\rX");
    EXPECT_EQ(screen.text(0, 0, 2), "ab");
    EXPECT_EQ(screen.text(0, 1, 4), "X cd");
}

TEST_F(TeletypeTest, TextWrittenAsLinesStartsEachLineAtColumn1)
{
    // The start-up line, then the help loader's complaint written as lines.
    out("Version KPen-Linux 1.20");
    const std::string said = "\nHelp file not found.\n";
    console_write_lines(said.data(), said.size());
    EXPECT_EQ(screen.text(0, 1, 20), "Help file not found.");
    EXPECT_EQ(cursor(), std::make_pair(0, 2));

    // CR LF stays one line end, also when a piece ends between the two.
    LineEnds ends;
    EXPECT_EQ(ends.convert("a\r\nb\n", 5), "a\r\nb\r\n");
    EXPECT_EQ(ends.convert("c\r", 2), "c\r");
    EXPECT_EQ(ends.convert("\nd\n\n", 4), "\nd\r\n\r\n");
}

TEST_F(TeletypeTest, BackspaceTabAndBell)
{
    out("abc\b\bZ\tT");
    EXPECT_EQ(screen.text(0, 0, 9), "aZc     T");
    out("\a");  // the bell must not write a cell
    EXPECT_EQ(screen.ch(9, 0), ' ');
    out("\b\b\b\b\b\b\b\b\b\b\b\b");
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
}

TEST_F(TeletypeTest, WrapsAtTheRightEdgeAndScrollsAtTheBottom)
{
    out("\033[25;1H");
    out("first");
    out(std::string(80, 'x'));  // fills the last row from column 5, wraps and scrolls
    EXPECT_EQ(screen.text(0, 23, 5), "first");
    EXPECT_EQ(screen.text(0, 24, 6), "xxxxx ");
    EXPECT_EQ(cursor(), std::make_pair(5, 24));
    // A full-width line ending in CR LF gives no empty line, and the bottom-right cell
    // does not scroll the screen.
    out("\033[1;1H" + std::string(80, 'a') + "\r\nb");
    EXPECT_EQ(screen.ch(0, 1), 'b');
    out("\033[25;80H@");
    EXPECT_EQ(screen.ch(79, 24), '@');
}

TEST_F(TeletypeTest, ColoursAndAttributes)
{
    out("\033[1;33;41mA\033[0mB\033[5;34;47mC\033[7mD\033[0;30;40mE");
    EXPECT_EQ(screen.attr(0, 0), 0x4E);  // bright yellow on red
    EXPECT_EQ(screen.attr(1, 0), 0x07);
    EXPECT_EQ(screen.attr(2, 0), 0xF1);  // blinking blue on grey
    EXPECT_EQ(screen.attr(3, 0), 0x97);  // reversed: grey on blue, still blinking
    EXPECT_EQ(screen.attr(4, 0), 0x00);
}

TEST_F(TeletypeTest, PositionsMovesSaveAndRestore)
{
    out("\033[5;10H*");
    EXPECT_EQ(screen.ch(9, 4), '*');
    out("\033[2A\033[3D+");
    EXPECT_EQ(screen.ch(7, 2), '+');
    out("\033[s\033[H\033[99B\033[99C#\033[u!");
    EXPECT_EQ(screen.ch(79, 24), '#');
    EXPECT_EQ(screen.ch(8, 2), '!');
    out("\0337\033[1;1H\0338?");
    EXPECT_EQ(screen.ch(9, 2), '?');
}

TEST_F(TeletypeTest, EraseDisplayAndLine)
{
    out("\033[44m");
    out("\033[2J");
    EXPECT_EQ(screen.attr(40, 12), 0x17);
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    out("\033[0mabcdef\033[3D\033[K");
    EXPECT_EQ(screen.text(0, 0, 6), "abc   ");
    out("\033[1K");
    EXPECT_EQ(screen.text(0, 0, 4), "    ");
}

TEST_F(TeletypeTest, UnknownAndRunawaySequencesAreSwallowed)
{
    out("\033[?25l\033[=7hA");
    EXPECT_EQ(screen.ch(0, 0), 'A');
    out("\033[" + std::string(200, '1') + "B");
    EXPECT_EQ(screen.ch(1, 0), ' ');
}

TEST_F(TeletypeTest, AnEscapeStartsANewSequenceInsideAnUnfinishedOne)
{
    // A message that ends in "ESC [" and the reader's own colour reset after it.
    out("\033[\033[0;1;36;40mX");
    EXPECT_EQ(screen.ch(0, 0), 'X');
    EXPECT_EQ(screen.attr(0, 0), 0x0B);
    out("\033\033[1;31mY\033[12;\033[0mZ");
    EXPECT_EQ(screen.text(1, 0, 2), "YZ");
    EXPECT_EQ(screen.attr(1, 0), 0x0C);
    EXPECT_EQ(screen.attr(2, 0), 0x07);
}

} // namespace
