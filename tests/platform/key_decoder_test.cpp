// Raw byte sequences of xterm, tmux/screen, rxvt and the Linux console in, key codes out.
#include "platform/codepage.h"
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table: the bytes fed in and the codes expected in order. An empty list means that
// the input must produce no event.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> codes;
};

// gtest finds this overload by argument-dependent lookup and prints the name, rather than a raw
// dump of the struct, when a case fails.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Feeds all bytes at once and flattens the events into one list of integers, so that a table row
// can mix keys and mouse. Keys keep their code, a click becomes -1000 minus the button and a
// release -2000 minus the button: a left press is -1001, its release -2001.
std::vector<int> decode(const std::string& bytes, bool utf8 = true)
{
    KeyDecoder d(utf8);
    d.feed(bytes.data(), bytes.size());
    // An unfinished prefix is held back until it expires. Without this call a lone ESC, or ESC
    // followed by a single O or [, would give nothing instead of 27, 152 or 154.
    d.expire();
    std::vector<int> out;
    InputEvent ev;
    while (d.next(ev))
        out.push_back(ev.kind == InputEvent::key     ? ev.code
                      : ev.kind == InputEvent::click ? -1000 - ev.mouse.button
                                                     : -2000 - ev.mouse.button);
    return out;
}

// In xterm sequences the modifier parameter is 1 plus a bit mask: 2 is shift, 3 alt, 5 ctrl and 9
// meta. F1 to F10 stay in order within each group, so F5 is 191 plain (187 + 4) and 236 with alt
// (232 + 4). Codes are not unique: 152 is both alt-O and alt-up, 131 both F11 and alt-equals. An
// octal escape takes at most three digits, so "\0331" is ESC and then the digit 1.
const Case cases[] = {
    // Plain keys and control characters in raw mode.
    {"letters", "aZ1", {'a', 'Z', '1'}},
    {"enter", "\r", {13}},
    {"ctrl-j is ctrl-enter", "\n", {10}},
    {"tab", "\t", {9}},
    {"backspace DEL", "\x7f", {8}},
    {"backspace ^H", "\b", {8}},
    {"ctrl-c ctrl-q ctrl-s ctrl-z ctrl-^", "\x03\x11\x13\x1a\x1e", {3, 17, 19, 26, 30}},
    {"ctrl-y", "\x19", {25}},
    {"lone ESC", "\033", {27}},
    {"ESC ESC", "\033\033", {27, 27}},
    {"shift-tab", "\033[Z", {143}},
    // xterm and tmux function keys.
    {"xterm F1-F4", "\033OP\033OQ\033OR\033OS", {187, 188, 189, 190}},
    {"F5-F10", "\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~", {191, 192, 193, 194, 195, 196}},
    {"F11 F12 folded", "\033[23~\033[24~", {131, 133}},
    {"shift-F1 xterm", "\033[1;2P", {212}},
    {"shift-F10", "\033[21;2~", {221}},
    {"ctrl-F1 ctrl-F10", "\033[1;5P\033[21;5~", {222, 231}},
    {"alt-F1 alt-F5 alt-F10", "\033[1;3P\033[15;3~\033[21;3~", {232, 236, 241}},
    {"shift/ctrl/alt F11 F12", "\033[23;2~\033[24;2~\033[23;5~\033[24;5~\033[23;3~\033[24;3~", {135, 136, 137, 138, 139, 140}},
    {"meta counts as alt", "\033[15;9~", {236}},
    // The cursor block: normal and application mode, grey and keypad alike.
    {"arrows", "\033[A\033[B\033[C\033[D", {200, 208, 205, 203}},
    {"arrows SS3", "\033OA\033OB\033OC\033OD", {200, 208, 205, 203}},
    {"home end", "\033[H\033[F\033OH\033OF\033[1~\033[4~\033[7~\033[8~", {199, 207, 199, 207, 199, 207, 199, 207}},
    {"ins del pgup pgdn", "\033[2~\033[3~\033[5~\033[6~", {210, 211, 201, 209}},
    {"ctrl cursor block", "\033[1;5D\033[1;5C\033[1;5H\033[1;5F\033[5;5~\033[6;5~", {243, 244, 247, 245, 132, 246}},
    {"ctrl-up ctrl-down folded", "\033[1;5A\033[1;5B", {134, 135}},
    {"alt cursor keys", "\033[1;3A\033[1;3B\033[1;3D\033[1;3C", {152, 160, 155, 157}},
    {"shift arrows are arrows", "\033[1;2A", {200}},
    {"keypad application mode", "\033Op\033Oy\033OM\033Ok", {'0', '9', 13, '+'}},
    // Alt with letters and digits through the ESC prefix.
    {"alt-j", "\033j", {164}},
    {"alt-J shifted", "\033J", {164}},
    {"alt-q..p", "\033q\033p", {144, 153}},
    {"alt-a alt-l", "\033a\033l", {158, 166}},
    {"alt-z alt-m", "\033z\033m", {172, 178}},
    {"alt-w keeps 145", "\033w", {145}},
    {"alt-quote folded", "\033'", {130}},
    {"alt-minus alt-equals", "\033-\033=", {130, 131}},
    {"alt digits", "\0331\0338\0339\0330", {248, 255, 128, 129}},
    {"alt-enter alt-backspace", "\033\r\033\x7f", {156, 142}},
    {"alt-O alone", "\033O", {152}},
    {"alt-[ alone", "\033[", {154}},
    {"ESC then alt", "\033\033x", {27, 173}},
    {"ESC before a sequence is alt", "\033\033[A", {152}},
    {"ESC then F5 is alt-F5", "\033\033[15~", {236}},
    {"ESC then F4 is alt-F4", "\033\033OS", {235}},
    // The Linux console.
    {"linux F1-F5", "\033[[A\033[[B\033[[C\033[[D\033[[E", {187, 188, 189, 190, 191}},
    {"linux shift-F3..F10", "\033[25~\033[26~\033[28~\033[29~\033[31~\033[32~\033[33~\033[34~", {214, 215, 216, 217, 218, 219, 220, 221}},
    {"linux keypad 5 ignored", "\033[G", {}},
    // rxvt.
    {"rxvt F1 ctrl-F1 shift-F11", "\033[11~\033[11^\033[23$", {187, 222, 135}},
    {"rxvt ctrl-home", "\033[7^", {247}},
    // Extended keyboard reports.
    {"CSI u ctrl-enter", "\033[13;5u", {10}},
    {"CSI u alt-x", "\033[120;3u", {173}},
    {"CSI u ctrl-a", "\033[97;5u", {1}},
    {"modifyOtherKeys ctrl-6", "\033[27;5;54~", {30}},
    {"modifyOtherKeys shift-tab", "\033[27;2;9~", {143}},
    // Mouse reports: button 1 = left, 2 = right, 3 = middle; releases are reported (-2000 -
    // button; an X10 release names no button), the wheel is ignored.
    {"SGR left press and release", "\033[<0;5;3M\033[<0;5;3m", {-1001, -2001}},
    {"X10 release", std::string("\033[M") + char(32 + 3) + char(33) + char(33), {-2000}},
    {"SGR right middle", "\033[<2;1;1M\033[<1;1;1M", {-1002, -1003}},
    {"SGR wheel ignored", "\033[<64;1;1M", {}},
    {"X10 press", std::string("\033[M") + char(32) + char(33 + 4) + char(33 + 2), {-1001}},
    // Unknown sequences vanish, and what follows still decodes.
    {"unknown CSI", "\033[99zq", {'q'}},
    {"focus report", "\033[I", {}},
    {"NUL dropped", std::string("\0a", 2), {'a'}},
    // Characters beyond ASCII become bytes of the code page.
    {"utf8 e acute", "\xc3\xa9", {0x82}},
    {"utf8 box char", "\xe2\x95\x90", {0xCD}},
    {"utf8 unmappable", "\xe2\x82\xac", {}},
    {"utf8 broken", "\xc3x", {'x'}},
};

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, DecodesToKeyCodes)
{
    // The code page is global and another test here selects 850, so the table sets the page its
    // expected bytes belong to.
    codepage_set(437);
    EXPECT_EQ(decode(GetParam().bytes), GetParam().codes) << GetParam().name;
}

// gtest numbers the cases by their place in the table, so a row put in the middle shifts the test
// names of those after it.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderTable, ::testing::ValuesIn(cases));

TEST(KeyDecoder, MouseCoordinatesAreZeroBased)
{
    // Terminals count columns and rows from 1, so 12;7 must arrive as column 11, row 6.
    KeyDecoder d;
    const std::string s = "\033[<0;12;7M";
    d.feed(s.data(), s.size());
    InputEvent ev;
    ASSERT_TRUE(d.next(ev));
    EXPECT_EQ(ev.kind, InputEvent::click);
    EXPECT_EQ(ev.mouse.col, 11);
    EXPECT_EQ(ev.mouse.row, 6);
}

TEST(KeyDecoder, SplitSequenceWaitsForTheRest)
{
    KeyDecoder d;
    // The sequence has no final byte yet, so the decoder must keep it and say so through
    // partial(). A caller can then tell a sequence cut by a short read from an idle line. The D
    // completes it, and the result is the 243 that the table expects for the same bytes in one
    // piece.
    d.feed("\033[1;", 4);
    InputEvent ev;
    EXPECT_FALSE(d.next(ev));
    EXPECT_TRUE(d.partial());
    d.feed("5D", 2);
    ASSERT_TRUE(d.next(ev));
    EXPECT_EQ(ev.code, 243);
    EXPECT_FALSE(d.partial());
}

// ESC alone is ambiguous, as it may begin a sequence or an alt key. The decoder holds it until
// expire() says that nothing more is coming.
TEST(KeyDecoder, LoneEscWaitsUntilExpired)
{
    KeyDecoder d;
    d.feed("\033", 1);
    InputEvent ev;
    EXPECT_FALSE(d.next(ev));
    d.expire();
    ASSERT_TRUE(d.next(ev));
    EXPECT_EQ(ev.code, 27);
}

TEST(KeyDecoder, LatinOneOutsideUtf8)
{
    codepage_set(437);
    // In Latin-1 this byte is a complete e acute, which code page 437 keeps at 0x82. In UTF-8 it
    // would only be the lead byte of a three-byte character.
    EXPECT_EQ(decode("\xe9", false), std::vector<int>{0x82});
}

TEST(KeyDecoder, TypedCharactersFollowTheCodePage)
{
    codepage_set(850);
    EXPECT_EQ(decode("\xc3\x98"), std::vector<int>{0x9D});  // Ø
    // Code page 437 has no such letter, so the same bytes now give no key. This also leaves 437
    // selected again.
    codepage_set(437);
    EXPECT_EQ(decode("\xc3\x98"), std::vector<int>{});
}

TEST(KeyDecoder, RunawaySequenceIsDropped)
{
    // A hundred digits are far more than a real sequence carries. The test asks only that the x
    // after it still decodes, and leaves open what the overlong part yields.
    std::string s = "\033[" + std::string(100, '1') + "~x";
    std::vector<int> codes = decode(s);
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // decoded.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 'x');
}

} // namespace
