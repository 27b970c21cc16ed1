// key_get and its global keys, key_ready and Scroll Lock on the headless screen.
#include "platform/clock.h"
#include "support/headless_screen.h"
#include "ui/key_get.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hooks are free functions with no access to the fixture, so they leave their results at file
// scope.
std::vector<std::string> commands_run;
int snapshots = 0;
int helps = 0;
// Starts at -1 so that the expected 0 can only have been written by the viewer.
int16_t pointer_in_help = -1;
uint16_t in_help_seen = 0;

void record_command(const std::string& command)
{
    commands_run.push_back(command);
}

// The brackets show in the recorded command whether the text went through the expander.
std::string expand(const std::string& text)
{
    return "[" + text + "]";
}

void take_snapshot()
{
    ++snapshots;
}

// Called from inside key_get, and calls key_get again itself. It notes the pointer count and
// in_help as they are during help, before it reads a key.
void help_viewer()
{
    ++helps;
    pointer_in_help = ui_state.pointer_count;
    in_help_seen = ui_state.in_help;
    // F1 inside help is returned to the help viewer, not a second help.
    EXPECT_EQ(key_get(), key_f1);
}

class KeyGetTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        commands_run.clear();
        snapshots = helps = 0;
    }
};

TEST_F(KeyGetTest, ReturnsKeysInOrderAndEscWhenTheScriptEnds)
{
    screen.keys({'a', key_down, key_enter});
    EXPECT_EQ(key_get(), 'a');
    EXPECT_EQ(key_get(), key_down);
    EXPECT_EQ(key_get(), key_enter);
    EXPECT_EQ(key_get(), key_esc);
    EXPECT_EQ(screen.dry_reads(), 1u);
}

TEST_F(KeyGetTest, GlobalKeysWithoutHooksAreReturned)
{
    // key_alt_f1 is 232, so adding 4 gives Alt-F5, 236. The offset from key_alt_f1 is also the
    // index into user_commands.
    screen.keys({key_alt_j, key_alt_f1 + 4, key_snapshot, key_f1});
    EXPECT_EQ(key_get(), key_alt_j);
    EXPECT_EQ(key_get(), 236);  // Alt-F5 with no user command
    EXPECT_EQ(key_get(), key_snapshot);
    EXPECT_EQ(key_get(), key_f1);
}

TEST_F(KeyGetTest, GlobalKeysRunTheirHooksAndWaitForTheNextKey)
{
    ui_state.shell_runner = record_command;
    ui_state.macro_expander = expand;
    ui_state.snapshot = take_snapshot;
    ui_state.user_commands[2] = "dir";
    // The first key_get uses up three keys, running a hook for each, and returns the fourth
    // because user_commands[4] is empty.
    screen.keys({key_alt_j, key_alt_f1 + 2, key_snapshot, key_alt_f1 + 4, 'x'});
    EXPECT_EQ(key_get(), 236);  // Alt-F5: not defined, returned
    EXPECT_EQ(key_get(), 'x');
    // Alt-J hands the shell an empty command and bypasses the expander, or it would be "[]". The
    // user command does pass through it.
    EXPECT_EQ(commands_run, (std::vector<std::string>{"", "[dir]"}));
    EXPECT_EQ(snapshots, 1);
}

TEST_F(KeyGetTest, UserCommandRunsUnexpandedWithoutAnExpander)
{
    ui_state.shell_runner = record_command;
    ui_state.user_commands[9] = "ls -l";
    screen.keys({key_alt_f10, 'y'});
    EXPECT_EQ(key_get(), 'y');
    EXPECT_EQ(commands_run, (std::vector<std::string>{"ls -l"}));
}

TEST_F(KeyGetTest, HelpKeyRunsTheViewerOnceWithThePointerRemoved)
{
    ui_state.help_callback = help_viewer;
    ui_state.help_key = key_f1;
    ui_state.pointer_count = 1;
    // The first F1 opens help, the second is read by the viewer's own key_get, and 'z' goes to the
    // outer call.
    screen.keys({key_f1, key_f1, 'z'});
    EXPECT_EQ(key_get(), 'z');
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(pointer_in_help, 0);
    EXPECT_EQ(in_help_seen, 1);
    EXPECT_EQ(ui_state.in_help, 0);
    // The pointer, taken off while help ran, is back at its earlier count.
    EXPECT_EQ(ui_state.pointer_count, 1);
}

TEST_F(KeyGetTest, HelpKeyZeroMeansNoHelp)
{
    ui_state.help_callback = help_viewer;
    // A callback alone is not enough: with the key at 0, F1 is returned like any other key.
    ui_state.help_key = 0;
    screen.keys({key_f1});
    EXPECT_EQ(key_get(), key_f1);
    EXPECT_EQ(helps, 0);
}

TEST_F(KeyGetTest, KeyReadyPeeksWithoutConsuming)
{
    EXPECT_FALSE(key_ready());
    screen.keys({'q'});
    EXPECT_TRUE(key_ready());
    // The second call gives the same answer, and 'q' is still there for key_get.
    EXPECT_TRUE(key_ready());
    EXPECT_EQ(key_get(), 'q');
    EXPECT_FALSE(key_ready());
}

TEST_F(KeyGetTest, TerminalBytesArriveAsKeyCodes)
{
    // The grey cursor block and the keypad give the same codes; F11 and Alt-' fold.
    screen.bytes("\033[A\033OA\033[23~\033'\033[1;5B\033w");
    // In order: cursor up in both forms is 200, F11 131, Alt-' 130, Ctrl-Down 135 and Alt-W 145.
    for (int expected : {200, 200, 131, 130, 135, 145})
        EXPECT_EQ(key_get(), expected);
}

TEST_F(KeyGetTest, ShiftF12TogglesScrollLockAndIsNotAKey)
{
    EXPECT_EQ(key_scroll_lock(), 0);
    screen.bytes("\033[24;2~a");
    // The toggle is seen before any key_get, so key_scroll_lock handles waiting input itself. The
    // 'a' behind the toggle is not lost.
    EXPECT_NE(key_scroll_lock(), 0);
    EXPECT_EQ(key_get(), 'a');
    screen.bytes("\033[24;2~");
    EXPECT_EQ(key_scroll_lock(), 0);
    // Esc is the answer of an empty script: the toggle left no key behind.
    EXPECT_EQ(key_get(), key_esc);
}

// Uses no fixture, so no screen is open. Each call must answer at once, since no key could ever
// end a wait.
TEST(KeyGetNoScreen, AnswersEscAtOnce)
{
    clock_set_virtual(true);
    const uint64_t start = clock_now_ms();
    EXPECT_EQ(key_get(), key_esc);
    EXPECT_FALSE(key_ready());
    EXPECT_EQ(mouse_wait(1, nullptr), 0);
    EXPECT_EQ(mouse_wait(0, nullptr), key_esc);
    EXPECT_EQ(key_scroll_lock(), 0);
    EXPECT_LT(clock_now_ms() - start, 1000u);
    // The clock setting holds for the whole process, so it is put back for the tests that follow.
    clock_set_virtual(false);
}

} // namespace
