// UTF-8 decoding, character widths, look-alikes in the code page and UTF-8 text written
// into cells.
#include "platform/charset.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/teletype.h"
#include "platform/utf8.h"
#include "support/headless_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesWellFormedSequencesOnly)
{
    const struct {
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"a\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80", U"aü€😀"},
        {"\xc0\xaf", U"\uFFFD\uFFFD"},           // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xe2\x82", U"\uFFFD\uFFFD"},           // cut short
        {"\x80" "a", U"\uFFFDa"},
    };
    // utf8_next moves i itself, so the inner loop has no step of its own. Re-encoding what it gave
    // must equal utf8_sanitise: for C0 AF both yield EF BF BD twice.
    for (const auto& c : cases) {
        std::u32string got;
        for (size_t i = 0; i < c.bytes.size();)
            got += utf8_next(c.bytes, i);
        EXPECT_EQ(got, c.chars);
        std::string back;
        for (char32_t ch : got)
            utf8_append(back, ch);
        EXPECT_EQ(back, utf8_sanitise(c.bytes));
    }
}

TEST(Utf8, ColumnsLookAlikesAndCodePageBytes)
{
    EXPECT_EQ(glyph_columns(U'a'), 1);
    EXPECT_EQ(glyph_columns(U'Д'), 1);
    EXPECT_EQ(glyph_columns(U'漢'), 2);
    EXPECT_EQ(glyph_columns(0x301), 0);
    EXPECT_EQ(glyph_columns(1), 1) << "control bytes show their PC glyphs";
    ASSERT_TRUE(codepage_set(437));
    EXPECT_EQ(codepage_map(U'ü'), 0x81);
    EXPECT_EQ(codepage_map(U'č'), 'c');
    EXPECT_EQ(codepage_map(U'Д'), 'D');
    EXPECT_EQ(codepage_map(U'—'), '-');
    EXPECT_EQ(codepage_map(U'€'), '?') << "EUR does not fit a cell";
    EXPECT_EQ(codepage_map(U'漢'), '?');
    ASSERT_TRUE(codepage_set(850));
    EXPECT_EQ(codepage_map(U'ð'), 0xD0) << "per code page";
    // The code page is global, so 437 goes back for whatever runs after this.
    codepage_set(437);
    // Four for Grüß, one for the blank, two for 漢, one for e and none for its mark: 8.
    EXPECT_EQ(utf8_columns("Grüß 漢e\xcc\x81"), 8u);
}

TEST(Utf8, TextIntoCells)
{
    HeadlessScreen screen(80, 25);
    EXPECT_EQ(screen_put_utf8(0, 0, "aü漢e\xcc\x81Д", 0x1E, 80), 6);
    EXPECT_EQ(screen.cell(0, 0), (Cell{'a', 0x1E}));
    EXPECT_EQ(screen.cell(1, 0), (Cell{0x81, 0x1E}));
    // A character that code page 437 has is stored as its byte alone, as ü above. Others keep a
    // replacement byte and the character itself; e is in the code page but needs the second form
    // to carry its mark.
    EXPECT_EQ(screen.cell(2, 0), (Cell{'?', 0x1E, U'漢'}));
    EXPECT_EQ(screen.cell(3, 0), (Cell{' ', 0x1E, cell_wide_tail}));
    EXPECT_EQ(screen.cell(4, 0), (Cell{'e', 0x1E, U'e', 0x301}));
    EXPECT_EQ(screen.cell(5, 0), (Cell{'D', 0x1E, U'Д'}));
    EXPECT_EQ(screen.glyphs(0).substr(0, 11), "aü漢e\xcc\x81Д");

    // abc takes three of the four columns and 漢 needs two, so writing stops at 3 and column 79
    // stays untouched.
    EXPECT_EQ(screen_put_utf8(76, 1, "abc漢", 7, 4), 3) << "a wide character never half fits";
    EXPECT_EQ(screen.cell(79, 1), Cell{});
    EXPECT_EQ(screen_put_utf8(0, 2, "\xcc\x81x", 7, 80), 1) << "a mark with nothing to stand on is dropped";
    screen_put_utf8(0, 3, "\xc2\x85", 7, 80);
    EXPECT_EQ(screen.cell(0, 3), (Cell{'?', 7, replacement_char})) << "a control character of the set is never sent";
}

}  // namespace

namespace {

void utf8_out(const std::string& s)
{
    teletype_write_utf8(s.data(), s.size());
}

TEST(Utf8Teletype, CharactersByteByByteWideOnesKeptWhole)
{
    HeadlessScreen screen(80, 25);
    screen_set_cursor(0, 0);
    utf8_out("\033[0;1;31m");
    // One byte per call makes the teletype keep an unfinished character between calls. E2 82 waits
    // until x shows that it cannot be completed, and then gives a single U+FFFD in front of x.
    for (char c : std::string("Дом\xe2\x82"))  // a character cut short, then ASCII
        utf8_out(std::string(1, c));
    utf8_out("x\r\n");
    EXPECT_EQ(screen.glyphs(0).substr(0, 10), "Дом\xef\xbf\xbdx");
    EXPECT_EQ(screen.attr(0, 0), 0x0C) << "escape sequences still act";

    // The colour set at the start still holds, so the blank left in column 79 has attribute 0x0C;
    // 漢 moves to columns 0 and 1 of the next row.
    screen_set_cursor(79, 2);
    utf8_out("漢e\xcc\x81");
    EXPECT_EQ(screen.cell(79, 2), (Cell{' ', 0x0C})) << "a wide character does not start in the last column";
    EXPECT_EQ(screen.cell(0, 3).glyph, U'漢');
    EXPECT_EQ(screen.cell(1, 3).glyph, cell_wide_tail);
    EXPECT_EQ(screen.cell(2, 3), (Cell{'e', 0x0C, U'e', 0x301}));
}

}  // namespace
