// The services around the screen: the command runner, the snapshot, the code page and
// screen size menus, the clock and the hooks of key_get.
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/directory.h"
#include "platform/screen.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/screen_sem.h"
#include "ui/services.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Services that take over the screen for a while are run against a known picture: a backdrop, one
// framed window with text and a cursor at (12,7). Tests save the cells first and compare them
// afterwards, so whatever a service drew must be gone again. Menus are driven by queued keys, and
// steps queued with screen.then look at the screen while the service is waiting for input. The
// child process and clock tests add a second thread, with screen_sem as the signal that keeps the
// clock from drawing.
class ServicesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        scr_backdrop(0xB0, 7, 0x70, " Penmark ");
        win_open(10, 5, 6, 30);
        win_set_frame(5);
        win_set_title(" Busy ");
        win_show();
        win_puts("Something on the screen");
        screen_set_cursor(12, 7);
    }
    // The code page is global state that the menu test changes, so it is put back for the tests
    // that follow.
    void TearDown() override { codepage_set(437); }
    TempDir dir;
};

TEST_F(ServicesTest, RunCommandGivesTheScreenBackIntact)
{
    const auto before = screen.cells();
    const std::string cwd = directory_current();
    // The cursor is hidden beforehand so that the check below catches a runner that simply shows
    // it when it returns.
    cursor_hide();
    const std::string made = dir.file("made");
    EXPECT_EQ(run_command("touch " + made), 0);
    EXPECT_TRUE(std::ifstream(made).good());
    EXPECT_EQ(screen.cells(), before);
    int col = 0, row = 0;
    screen_get_cursor(col, row);
    EXPECT_EQ(col, 12);
    EXPECT_EQ(row, 7);
    EXPECT_FALSE(screen_cursor_visible());
    EXPECT_EQ(directory_current(), cwd);
    EXPECT_FALSE(screen_sem.is_set());
    EXPECT_EQ(ui_state.clear_attr, 7);
}

TEST_F(ServicesTest, RunCommandStatusesAndAProgramThatCannotStart)
{
    const auto before = screen.cells();
    EXPECT_EQ(run_command("false"), 1);
    // -1 means the program could not be started, as distinct from the exit status 1 above; in both
    // cases the screen must come back.
    EXPECT_EQ(run_command("no-such-program-penmark-test"), -1);
    EXPECT_EQ(screen.cells(), before);
    EXPECT_FALSE(screen_sem.is_set());
}

TEST_F(ServicesTest, ScreenSemIsSetWhileTheChildRuns)
{
    // Both flags are shared between the two threads, hence atomic. The watcher polls until
    // run_command has returned, and is joined before seen is judged.
    std::atomic<bool> done{false}, seen{false};
    std::thread watcher([&] {
        while (!done) {
            if (screen_sem.is_set())
                seen = true;
            clock_sleep_ms(0);
        }
    });
    run_command("sleep 0.2");
    done = true;
    watcher.join();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(screen_sem.is_set());
}

// Binary mode keeps each CR LF as it was written. A file that cannot be opened gives an empty
// string.
std::string file_text(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ServicesTest, TwoSnapshotsAreAppended)
{
    const std::string name = dir.file("shot.dmp");
    const auto before = screen.cells();
    const uint64_t start = clock_now_ms();
    screen_snapshot(name.c_str());
    EXPECT_GE(clock_now_ms() - start, 2000u);  // the two notices, a second each
    EXPECT_EQ(screen.cells(), before);
    screen_snapshot(name.c_str());
    const std::string text = file_text(name);
    std::string one;
    for (int r = 0; r < 25; ++r) {
        std::string row = screen.text(r);
        // Trailing blanks are not saved. For an all-blank row find_last_not_of gives npos, and
        // npos + 1 wraps to 0, so the whole row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        one += row + "\r\n";
    }
    EXPECT_EQ(text, one + one);
    EXPECT_NE(one.find("\xBA""Something on the screen"), std::string::npos);
    // The notice must not end up in the picture it announces.
    EXPECT_EQ(one.find("Saving screen snapshot"), std::string::npos);
}

TEST_F(ServicesTest, SnapshotDefaultNameAndAFileThatCannotBeOpened)
{
    const std::string cwd = directory_current();
    ASSERT_TRUE(directory_change(dir.path()));
    // A null name and an empty one both mean the default file in the current directory, hence the
    // change to the temporary one. Two snapshots of 25 rows make the 50 lines.
    screen_snapshot(nullptr);
    screen_snapshot("");
    ASSERT_TRUE(directory_change(cwd));
    const std::string text = file_text(dir.file("PENMSCRN.DMP"));
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 50u);

    const auto before = screen.cells();
    const uint64_t start = clock_now_ms();
    screen_snapshot(dir.path().c_str());  // a directory: a beep, no notice
    // A single notice would already have taken a second.
    EXPECT_LT(clock_now_ms() - start, 1000u);
    EXPECT_EQ(screen.cells(), before);
}

TEST_F(ServicesTest, CodePageMenu)
{
    // The order matters: Esc changes nothing, so its row expects the 437 that 'u' has just set.
    struct {
        int key, codepage;
    } cases[] = {{'m', 850}, {'P', 860}, {'f', 863}, {'n', 865}, {'-', 0}, {'u', 437}, {key_esc, 437}};
    for (const auto& k : cases) {
        screen.keys({k.key});
        select_codepage();
        EXPECT_EQ(codepage_get(), k.codepage) << k.key;
    }
    std::string title;
    // This step is only queued here; it runs once the menu waits for a key, when ui_state.top is
    // the menu.
    screen.then([&] {
        title = screen.text(ui_state.top->y);
        screen.keys({key_down, key_enter});  // " USA "
    });
    codepage_set(850);
    select_codepage();
    EXPECT_NE(title.find(" Select codepage "), std::string::npos) << title;
    EXPECT_EQ(codepage_get(), 437);
}

TEST_F(ServicesTest, ScreenSizeMenu)
{
    screen.keys({'1'});  // the size in force already
    EXPECT_EQ(select_screen_size(), 0);
    EXPECT_EQ(ui_state.cols, 80);
    EXPECT_EQ(screen.text(10, 5, 3), "\xC9\xCD\xCD");  // nothing was reset
    screen.keys({key_esc});
    EXPECT_EQ(select_screen_size(), 0);
    // A return of 1 means the size was changed. Choosing the same entry again below gives 0, as
    // the size is then already in force.
    screen.keys({'b'});
    EXPECT_EQ(select_screen_size(), 1);
    EXPECT_EQ(ui_state.cols, 132);
    EXPECT_EQ(ui_state.rows, 50);
    EXPECT_EQ(screen_cols(), 132);
    screen.keys({'B'});
    EXPECT_EQ(select_screen_size(), 0);
    // The twelve choices, against the bottom-right corner.
    std::string last;
    screen.then([&] {
        // The last entry sits one row above the bottom frame, on row 48 of the 50 now in force.
        last = screen.text(ui_state.top->x + 1, ui_state.rows - 2, 13);
        screen.keys({key_esc});
    });
    select_screen_size();
    EXPECT_EQ(last, " C.  132 x 60");
}

TEST_F(ServicesTest, ClockShowsTheTimeInTheBottomRightCorner)
{
    status_close();
    std::thread clock(clock_thread);
    auto shown = [&] { return screen.text(71, 24, 8); };
    std::string first;
    wait_until([&] { return (first = shown())[2] == ':'; });
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[2], ':');
    EXPECT_EQ(first[5], ':');
    EXPECT_EQ(screen.attr(71, 24), 0x70);
    EXPECT_EQ(screen.attr(79, 24), 0x07);  // eight cells only
    EXPECT_NE(program_start_time.load(), 0);
    // The time goes on (each second of the clock is a virtual one).
    std::string later = first;
    wait_until([&] { return (later = shown()) != first; });
    EXPECT_NE(later, first);

    // Each round of the clock ends with a one-second wait, which moves the virtual clock;
    // once it stands still the clock thread waits on screen_sem and draws nothing more.
    // Still means for half a second of real time, in which a clock thread at work moves it
    // many times over, also on a busy machine.
    screen_sem.set();
    auto settle = [] {
        uint64_t seen = clock_now_ms();
        auto steady_since = std::chrono::steady_clock::now();
        return wait_until([&] {
            if (const uint64_t now = clock_now_ms(); now != seen) {
                seen = now;
                steady_since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - steady_since >= std::chrono::milliseconds(500);
        });
    };
    EXPECT_TRUE(settle());
    scr_puts_attr(72, 25, "xxxxxxxx", 0x07);
    EXPECT_TRUE(settle());
    EXPECT_EQ(shown(), "xxxxxxxx");
    screen_sem.clear();
    wait_until([&] { return shown() != "xxxxxxxx"; });
    EXPECT_EQ(shown()[2], ':');
    clock_stop();
    clock.join();
}

TEST_F(ServicesTest, KeyGetHooks)
{
    ui_install_services();
    const std::string cwd = directory_current();
    ASSERT_TRUE(directory_change(dir.path()));
    ui_state.user_commands[0] = "touch from-alt-f1";
    ui_state.user_commands[1] = "no-such-program-penmark-test";
    std::string box;
    // The first two keys are used up by their hooks. The third starts a command that fails, and
    // its box stays until the blank is pressed; only 'k' reaches the caller.
    screen.keys({key_alt_f1, key_snapshot, key_alt_f1 + 1});
    screen.then([&] {
        box = screen.text(ui_state.status ? ui_state.status->y + 1 : 0);
        screen.keys({' ', 'k'});
    });
    EXPECT_EQ(key_get(), 'k');
    // Both names are relative, so they are checked before the directory is changed back.
    EXPECT_TRUE(std::ifstream("from-alt-f1").good());
    EXPECT_TRUE(std::ifstream("PENMSCRN.DMP").good());
    ASSERT_TRUE(directory_change(cwd));
    EXPECT_NE(box.find(" Can't run that command "), std::string::npos) << box;
    EXPECT_EQ(ui_state.status, nullptr);
}

} // namespace
