// The internal editor on the headless screen: its geometry, typing with word wrap, the
// re-flow with and without Scroll Lock, deleting and joining, quoting, blocks and macros.
#include "writer/editor_fixture.h"

#include "penmark/startup.h"
#include "ui/key_get.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <string>

namespace {

std::string repeat(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

// Only queues the keys. The editor reads them after the step returns, and the next step runs once
// they are used up, so results are checked there and not in the step that queued them.
void keys_n(int key, int count)
{
    for (int i = 0; i < count; ++i)
        headless_push_key(key);
}

using InternalEditor = EditorTest;

// On 25 rows the top frame line is row 5, the 18 text rows are 6 to 23 and the bottom frame line
// is row 24. The width of 78 is the 80 columns less the two frame columns.
TEST_F(InternalEditor, GeometryAndTheLineLimitAt80x25)
{
    run({[&] {
             EXPECT_EQ(editor().w, 78);
             EXPECT_EQ(editor().r, 18);
             EXPECT_EQ(editor().n, 769);
             EXPECT_NE(screen.text(5).find(" Zorovuzu Editor "), std::string::npos);
             EXPECT_EQ(screen.text(72, 5, 6), "MSGTMP");
             EXPECT_EQ(screen.text(2, 5, 3), "  1");
             // 50 pages of 18 lines would be 900 lines, more than the 769 there are, so the paging
             // must stop at the end of the buffer.
             keys_n(key_pgdn, 50);
             screen.keys({key_ctrl_b});
         },
         [&] {
             // cursor_line() counts from 0 while the frame shows lines from 1, so the last line is
             // 768 here and 769 on the screen.
             EXPECT_EQ(cursor_line(), 768);
             EXPECT_EQ(screen.text(2, 5, 3), "769");
             // From column 0, 77 steps lead to the last of the 78 columns, which on this line is
             // the last cell of the whole buffer.
             keys_n(key_right, 77);
             screen.type("x");
         },
         [&] {
             // The buffer's last cell takes nothing.
             EXPECT_TRUE(screen_shows(" End of Buffer "));
             EXPECT_EQ(line(768), "");
         }});
}

TEST_F(InternalEditor, FollowsAResizeOfTheTerminal)
{
    run({[&] {
             screen.type("abc");
             headless_resize(100, 30);
             screen.type("d");
             screen.keys({key_enter});
         },
         [&] {
             // The top frame line goes down by the five rows the terminal has gained, from 5 to
             // 10. The positions below are taken from the window itself, so the check does not
             // depend on how it is placed across the wider screen.
             const Window* w = editor().window;
             EXPECT_EQ(w->y, 10);
             EXPECT_EQ(screen.text(w->x + 1, w->y + 1, 4), "abcd");
             // The line number stays on the window's top frame line.
             EXPECT_EQ(screen.text(w->x + 2, w->y, 3), "  2");
         }});
}

TEST_F(InternalEditor, TypingPastTheLineEndWrapsTheLastWord)
{
    run({[&] { screen.type(repeat('x', 70) + " abcdefgh"); },
         [&] {
             EXPECT_EQ(line(0), repeat('x', 70));
             EXPECT_EQ(line(1), "abcdefgh");
             EXPECT_EQ(shown(1), "abcdefgh");
             EXPECT_EQ(cursor_line(), 1);
             EXPECT_EQ(cursor_col(), 8);
             // Inserting at the start: the last word moves down, the cursor stays. The
             // line after it is moved one cell on, so that it starts with a blank.
             screen.keys({key_up, key_home});
             screen.type("abc abc ");
         },
         [&] {
             // line() cuts trailing blanks, so the text shows 7 characters although 8 were typed.
             // The cursor at column 8 stands behind the typed blank.
             EXPECT_EQ(line(0), "abc abc");
             EXPECT_EQ(line(1), repeat('x', 70));
             EXPECT_EQ(line(2), " abcdefgh");
             EXPECT_EQ(cursor_line(), 0);
             EXPECT_EQ(cursor_col(), 8);
         }});
}

TEST_F(InternalEditor, EnterReflowsOnlyWithScrollLockOn)
{
    for (const bool lock : {false, true}) {
        SCOPED_TRACE(lock);
        dir.write("MSGTMP", "one two three\rfour five\r");
        // Set before run() so that the editor sees it from its first key. SetUp turns it off again
        // for the next test.
        headless_set_scroll_lock(lock);
        run({[&] { screen.keys({key_right, key_right, key_right, key_enter}); },
             [&] {
                 EXPECT_EQ(line(0), "one");
                 if (lock) {
                     EXPECT_EQ(line(1), " two three four five");
                     EXPECT_EQ(line(2), "");
                 } else {
                     // Enter at column 3 splits before the blank, so the blank leads the new line
                     // in both cases. Only the joining of "four five" depends on Scroll Lock.
                     EXPECT_EQ(line(1), " two three");
                     EXPECT_EQ(line(2), "four five");
                 }
             }});
    }
}

TEST_F(InternalEditor, DeletingPullsAWordUpOnlyAtTheEndOfTheText)
{
    dir.write("MSGTMP", "one\rtwo three\r");
    run({[&] { screen.keys({key_down, key_delete}); },
         [&] {
             // Scroll Lock off: a character deleted inside a line pulls nothing up.
             EXPECT_EQ(line(1), "wo three");
             screen.keys({key_up, key_end, key_delete});
         },
         [&] {
             EXPECT_EQ(line(0), "onewo");
             EXPECT_EQ(line(1), "three");
             // Backspace from column 0: the word joins the line above with a blank.
             screen.keys({key_down, key_home, key_backspace});
         },
         [&] {
             EXPECT_EQ(line(0), "onewo three");
             EXPECT_EQ(line(1), "");
         }});
}

TEST_F(InternalEditor, ReflowKeepsQuotedLinesAndWordsTooLongForALine)
{
    dir.write("MSGTMP", "short\rwords here\r JS> quoted stays\rmore text\r\rnext paragraph\r");
    run({[&] { screen.keys({key_f4}); },
         [&] {
             // The quoted line ends the paragraph before it and takes in nothing from the line
             // after it, and the empty line stays as a paragraph break.
             EXPECT_EQ(line(0), "short words here");
             EXPECT_EQ(line(1), " JS> quoted stays");
             EXPECT_EQ(line(2), "more text");
             EXPECT_EQ(line(3), "");
             EXPECT_EQ(line(4), "next paragraph");
             // A word running over a whole line and on: cut where a line ends, nothing lost.
             std::memcpy(editor().line(0), repeat('w', 78).data(), 78);
             std::memcpy(editor().line(1), (repeat('w', 30) + repeat(' ', 48)).data(), 78);
             std::memcpy(editor().line(2), repeat(' ', 78).data(), 78);
             screen.keys({key_f4});
         },
         [&] {
             // 78 and 30 letters went in, 108 in all, and 76 and 32 come out.
             EXPECT_EQ(line(0), repeat('w', 76));
             EXPECT_EQ(line(1), repeat('w', 32));
             EXPECT_EQ(line(2), "");
         }});
}

TEST_F(InternalEditor, QuotePrefixFromTheToName)
{
    // At most five initials are taken, so "Fu" adds none. A second blank in a row ends the
    // initials after the J, and an empty name gives a lone blank without the ">".
    const struct {
        const char* to;
        const char* prefix;
    } cases[] = {
        {"John Smith", " JS> "}, {"Al Bo Cy Di Ed Fu", " ABCDE> "}, {"John  Smith", " J> "}, {"", " "},
    };
    for (const auto& c : cases) {
        set_to(c.to);
        EXPECT_EQ(default_quote_prefix(), c.prefix) << c.to;
    }
    // The loop ends with an empty name, so the name is set again. Ctrl-Y then clears the proposed
    // prefix before "ab" is typed, and the editor adds the closing blank itself.
    set_to("John Smith");
    run({[&] {
             screen.keys({key_alt_q, key_ctrl_y});
             screen.type("ab\r");
         },
         [&] { EXPECT_EQ(editor().quote_prefix, "ab "); }});
}

TEST_F(InternalEditor, QuoteAndUnquoteAParagraph)
{
    dir.write("MSGTMP", " JS> hello\rplain line\r\rafter\r");
    run({[&] { screen.keys({key_ctrl_q}); },
         [&] {
             EXPECT_EQ(line(0), " JS>> hello");
             EXPECT_EQ(line(1), " JS> plain line");
             EXPECT_EQ(line(3), "after");
             screen.keys({key_ctrl_home, key_ctrl_u});
         },
         [&] {
             EXPECT_EQ(line(0), " JS> hello");
             EXPECT_EQ(line(1), "plain line");
             EXPECT_EQ(line(3), "after");
         }});
}

TEST_F(InternalEditor, AutoQuoteEndsAtTheBufferEnd)
{
    run({[&] {
             std::memcpy(editor().line(767), "abc", 3);
             std::memcpy(editor().line(768), "def", 3);
             // The cells were written past the editor's own functions, so the high-water mark must
             // be brought up to date to cover them. No empty line follows the last one, so only
             // the end of the buffer can stop the quoting.
             recompute_hwm();
             screen.keys({key_ctrl_end, key_up, key_home, key_ctrl_q});
         },
         [&] {
             EXPECT_FALSE(editor().auto_quote);
             EXPECT_EQ(line(767), " JS> abc");
             EXPECT_EQ(line(768), " JS> def");
         }});
}

TEST_F(InternalEditor, BlockMoveAcrossTheCursorCopyAndDelete)
{
    dir.write("MSGTMP", "L1\rL2\rL3\rL4\rL5\rL6\r");
    // Joins the first seven lines, each closed by a bar, so an empty line shows as two bars in a
    // row.
    auto lines = [] {
        std::string s;
        for (int i = 0; i < 7; ++i)
            s += line(i) + "|";
        return s;
    };
    // Marks L2 to L3 and moves them with the cursor on L5: the block lands before the cursor's
    // line, and L4 closes the gap.
    run({[&] { screen.keys({key_down, key_f5, key_down, key_f6, key_down, key_down, key_f7}); },
         [&] {
             EXPECT_EQ(lines(), "L1|L4|L2|L3|L5|L6||");
             // And back up: lines 4 and 5 before line 2.
             screen.keys({key_ctrl_home, key_down, key_down, key_down, key_f5, key_down, key_f6, key_ctrl_home,
                          key_down, key_f7});
         },
         [&] {
             EXPECT_EQ(lines(), "L1|L3|L5|L4|L2|L6||");
             screen.keys({key_f5, key_f6, key_f7});
         },
         [&] {
             EXPECT_TRUE(screen_shows("Can't move/copy a block onto itself"));
             screen.keys({key_f8});
         },
         [&] {
             // The F8 before this has left the text alone: the check below finds just one line
             // more, the L1 copied here before L5.
             screen.keys({key_ctrl_home, key_f5, key_f6, key_down, key_down, key_f8});
         },
         [&] {
             EXPECT_EQ(lines(), "L1|L3|L1|L5|L4|L2|L6|");
             screen.keys({key_f5, key_down, key_f6, key_f9});
         },
         [&] { EXPECT_EQ(lines(), "L1|L3|L4|L2|L6|||"); }});
}

TEST_F(InternalEditor, CopyThatWouldPushTextOffTheBufferIsRefused)
{
    run({[&] {
             std::memcpy(editor().line(0), "first", 5);
             std::memcpy(editor().line(1), "second", 6);
             std::memcpy(editor().line(768), "last", 4);
             recompute_hwm();
             screen.keys({key_f5, key_down, key_f6, key_down, key_f8});
         },
         [&] {
             EXPECT_EQ(line(2), "");
             EXPECT_EQ(line(768), "last");
             EXPECT_EQ(editor().block_first, 1);
         }});
}

TEST_F(InternalEditor, Rot13TwiceRestoresAndStopsAtABlankLine)
{
    dir.write("MSGTMP", "Hello, World\r\rStays\r");
    run({[&] { screen.keys({key_f5, key_down, key_down, key_f6, key_ctrl_home, key_ctrl_r}); },
         [&] {
             EXPECT_EQ(line(0), "Uryyb, Jbeyq");
             EXPECT_EQ(line(2), "Stays");
             screen.keys({key_ctrl_r});
         },
         [&] { EXPECT_EQ(line(0), "Hello, World"); }});
}

TEST_F(InternalEditor, MacroValuesAreTypedNotTakenAsKeys)
{
    // 131 is the code of Alt-= and F11, which leave the editor without saving.
    set_to("Ann B\x83");
    // Alt-1 takes the line numbered 248, though it is the second in the file. Its bar acts as
    // Enter, and *F puts underscores for the blanks in the name where *t keeps them.
    dir.write("PENMMACR.DEF", "  249 other\r\n248 Hi *t|*F\r\n");
    run({[&] { screen.keys({key_alt_m, key_alt_1}); },
         [&] {
             EXPECT_FALSE(editor().exit);
             EXPECT_EQ(line(0), "Hi Ann B\x83");
             EXPECT_EQ(line(1), "Joe_Sender");
             // After Alt-P the next key is put into the text as a character, so Alt-= does not
             // leave the editor. Alt-1 plus 2 is a key the macro file has no line for.
             screen.keys({key_alt_p, key_alt_equals, key_alt_m, key_alt_1 + 2});
         },
         [&] {
             EXPECT_TRUE(screen_shows(" Undefined macro key "));
             screen.keys({key_enter, key_alt_m, key_esc});
         },
         [&] {
             EXPECT_FALSE(screen_shows(" Undefined macro key "));
             EXPECT_EQ(line(1), "Joe_Sender\x83");
             screen.keys({key_f2});
         }});
    EXPECT_EQ(dir.read("MSGTMP"), "Hi Ann B\x83\rJoe_Sender\x83\r");
}

TEST_F(InternalEditor, MissingMacroFileIsReported)
{
    // The directory is new for each test and no macro file is written here, so opening it must
    // fail.
    run({[&] { screen.keys({key_alt_m, key_alt_1}); },
         [&] {
             EXPECT_TRUE(screen_shows(" Unable to open PENMMACR.DEF "));
             screen.keys({key_enter});
         }});
}

TEST(ExpandMacro, EscapesTakeTheirValues)
{
    current_header = MsgHeader{};
    std::strcpy(current_header.from.data(), "Joe Sender");
    std::strcpy(current_header.to.data(), "Ann Other");
    std::strcpy(current_header.date.data(), "01 Jan 24  10:00:00");
    AreaRecord area;
    area.name = "MY AREA";
    current_area_rec = &area;
    current_area = 7;
    current_msg = 42;
    msg_path = "/base/";
    // *F, *T, *D and *A put underscores for blanks, while *f, *t and *N keep them; *a is the
    // area's number, not its name. A star before an unknown character or at the end stays as it
    // is, and in "**F" the first star stays while the second starts the escape.
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"*F *f", "Joe_Sender Joe Sender"}, {"*T|*t", "Ann_Other|Ann Other"},
        {"*D", "01_Jan_24__10:00:00"},       {"*A *N *P", "MY_AREA MY AREA /base/"},
        {"#*# a*a", "#42 a7"},               {"*x and *", "*x and *"},
        {"**F", "*Joe_Sender"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(expand_macro(c.text)), c.expanded) << c.text;
    EXPECT_EQ(expand_user_command("run *a *#"), "run 7 42");
    // The area is a local variable, so the global pointer to it must be cleared before the test
    // returns.
    current_area_rec = nullptr;
    msg_path.clear();
}

TEST(UserCommands, RunExpandedFromTheKeyReader)
{
    HeadlessScreen screen;
    layer_hooks_install();
    // The runner stays in ui_state after this function returns, so the string it writes to has to
    // outlive the function. It is cleared because a static keeps its value if the test is run
    // again.
    static std::string ran;
    ran.clear();
    ui_state.shell_runner = [](const std::string& command) { ran = command; };
    ui_state.user_commands[0] = "grep *t board.log";
    current_header = MsgHeader{};
    std::strcpy(current_header.to.data(), "Ann Other");
    screen.keys({key_alt_f1, 'x'});
    // One call handles both keys: Alt-F1 runs the command inside the key reader and is not
    // returned, and the caller gets the x that follows.
    EXPECT_EQ(key_get(), 'x');
    EXPECT_EQ(ran, "grep Ann Other board.log");
}

} // namespace

namespace {

// Many random keys of the editor's table (leaving keys aside) on a text with quotes and
// blocks: the buffer keeps its size, its guard byte, and blanks behind the high-water mark.
TEST_F(InternalEditor, RandomKeysKeepTheBufferSound)
{
    dir.write("MSGTMP", " JS> quoted\rSome text to work on, with words.\r\rAnother paragraph here.\r");
    const int keys[] = {key_enter, key_tab, key_shift_tab, key_backspace, key_delete, key_left, key_right, key_up,
                        key_down, key_home, key_end, key_pgup, key_pgdn, key_ctrl_home, key_ctrl_end, key_ctrl_pgup,
                        key_ctrl_pgdn, key_ctrl_left, key_ctrl_right, key_ctrl_t, key_ctrl_b, key_insert, key_ctrl_d,
                        key_ctrl_y, key_alt_y, key_alt_d, key_f4, key_alt_b, key_ctrl_q, key_ctrl_u, key_ctrl_r,
                        key_f5, key_f6, key_f10, key_f7, key_f8, key_f9, key_ctrl_f};
    // A fixed seed gives the same keys in every run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Drops the low 16 bits, which repeat after short periods in such a generator, and keeps
        // 15, giving 0 to 32767. The unsigned product may overflow and simply wraps.
        return (seed >> 16) & 0x7FFF;
    };
    bool checked = false;
    run({[&] {
             for (int i = 0; i < 20000; ++i) {
                 const unsigned r = next();
                 // About a third of the keys come from the table. Dividing by 3 first lets every
                 // entry be reached: 9 gives index 3, Backspace. Of the rest, multiples of 5 such
                 // as 10 give a blank, so that there are words to wrap, and 7 gives an h.
                 if (r % 3 == 0)
                     headless_push_key(keys[r / 3 % (sizeof keys / sizeof keys[0])]);
                 else
                     headless_push_key(r % 5 == 0 ? ' ' : 'a' + static_cast<int>(r % 26));
             }
         },
         [&] {
             const Editor& e = editor();
             EXPECT_EQ(e.cells[e.total()], 0);
             EXPECT_LE(e.hwm, e.total());
             // ASSERT stops at the first bad cell instead of reporting thousands. It leaves only
             // this step, so checked stays false.
             for (size_t p = e.hwm; p < e.total(); ++p)
                 ASSERT_EQ(e.cells[p], ' ') << p;
             EXPECT_GE(e.cur_line(), 0);
             EXPECT_LT(e.cur_line(), e.n);
             checked = true;
         }});
    // Fails if the checks were never reached or were cut short.
    EXPECT_TRUE(checked);
}

} // namespace
