/*
 * Exercises the program's start and end: sizing the line table, choosing the configuration file
 * and application name, running the do_mail modes, saving at exit, and console output with its
 * beep. The first three run tables of cases. The tests act on shared process state such as config,
 * startup_hooks, importer_busy and the environment, so a case sets its inputs before the call, and
 * the hooks, the bell sink and the environment variables are put back before a test ends.
 */
#include "penmark/startup.h"

#include "core/config.h"
#include "core/config_load.h"
#include "core/console_printf.h"
#include "core/error_beep.h"
#include "core/find_on_path.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "core_fixture.h"
#include "platform/bell_ring.h"
#include "platform/clock.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class StartupTest : public CoreTest {};

TEST_F(StartupTest, LineTableHalvesAbove1024Only)
{
    struct HalvingCase {
        uint16_t lines;
        size_t succeeds_at;  // entries that can be allocated (0: none)
        std::vector<size_t> tried;
        bool ok;
        uint16_t final_lines;
        std::string console;
    };
    // A table for n lines asks for n + 1 entries. With room for 2561, a request for 10240 lines
    // tries 10241, 5121 and 2561 and ends at 2560 lines. With no room it goes on until 1281 fails,
    // halves to 640 and gives up without trying 641, because only a count above 1024 is halved.
    const HalvingCase cases[] = {
        {300, 0, {301}, false, 300, ""},
        {10240, 0, {10241, 5121, 2561, 1281}, false, 640,
         "Cutting # of line pointers to 5120     \rCutting # of line pointers to 2560     \r"
         "Cutting # of line pointers to 1280     \rCutting # of line pointers to 640     \r"},
        {10240, 2561, {10241, 5121, 2561}, true, 2560,
         "Cutting # of line pointers to 5120     \rCutting # of line pointers to 2560     \r"},
        {10240, 20000, {10241}, true, 10240, ""},
    };
    for (const HalvingCase& c : cases) {
        config.lines = c.lines;
        console_text.clear();
        std::vector<size_t> tried;
        // Plays the part of memory with room for succeeds_at entries and records the sizes asked
        // for.
        const bool ok = line_table_allocate([&](size_t entries) {
            tried.push_back(entries);
            return c.succeeds_at != 0 && entries <= c.succeeds_at;
        });
        EXPECT_EQ(ok, c.ok) << c.lines;
        EXPECT_EQ(tried, c.tried) << c.lines;
        EXPECT_EQ(config.lines, c.final_lines) << c.lines;
        EXPECT_EQ(console_text, c.console) << c.lines;
    }
    config.lines = 300;
    ASSERT_TRUE(line_table_allocate(line_table_try_alloc));
    EXPECT_EQ(line_table.size(), 301u);
}

TEST_F(StartupTest, ConfigAndApplicationNames)
{
    setenv("PENMCFG", "/env/file.cfg", 1);
    setenv("PENMAPP", "envapp", 1);
    struct NameCase {
        std::vector<const char*> argv;
        const char* file;
        const char* app;
    };
    // argv[1] names the file and argv[2] the application. An empty string counts as not given, so
    // the environment's value holds; argv[3] has no effect.
    const NameCase cases[] = {
        {{"penmark"}, "/env/file.cfg", "envapp"},
        {{"penmark", "my.cfg"}, "my.cfg", "envapp"},
        {{"penmark", "", "block"}, "/env/file.cfg", "block"},
        {{"penmark", "a.cfg", "", "ignored"}, "a.cfg", "envapp"},
    };
    for (const NameCase& c : cases) {
        std::string file, app;
        // No null pointer follows the last argument here, so the callee has to stop at argc.
        std::vector<char*> argv;
        for (const char* a : c.argv)
            argv.push_back(const_cast<char*>(a));
        startup_config_names(static_cast<int>(argv.size()), argv.data(), file, app);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(app, c.app);
    }
    // Both must go before the search below, or PENMCFG would name the file and no directory would
    // be searched.
    unsetenv("PENMCFG");
    unsetenv("PENMAPP");

    // Without a name PENMARK.CFG is looked for here, then on PATH, then on KPATH.
    TempDir path_dir, kpath_dir;
    kpath_dir.write("PENMARK.CFG", "");
    // setenv changes the whole process, so PATH is kept and put back after the lookups.
    const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", path_dir.path().c_str(), 1);
    setenv("KPATH", kpath_dir.path().c_str(), 1);
    std::string file, app;
    char* argv[] = {const_cast<char*>("penmark")};
    startup_config_names(1, argv, file, app);
    EXPECT_EQ(file, kpath_dir.file("PENMARK.CFG"));
    EXPECT_EQ(app, "");
    // With a copy in both directories, the result shows which one is searched first.
    path_dir.write("PENMARK.CFG", "");
    EXPECT_EQ(find_on_path("PENMARK.CFG"), path_dir.file("PENMARK.CFG")) << "PATH before KPATH";
    EXPECT_EQ(find_on_path("NOWHERE.CFG"), "");
    setenv("PATH", saved_path.c_str(), 1);
    unsetenv("KPATH");
}

TEST_F(StartupTest, DomailModesRunWhatExists)
{
    // Static, so that the hook lambdas can reach it without a capture.
    static std::vector<std::string> calls;
    calls.clear();
    clock_set_virtual(true);
    struct ModeCase {
        uint8_t mode;
        int status;
        std::vector<std::string> calls;
    };
    // Modes 1 and 2 import, 3 and 4 export, 5 and 6 do both, import first. The even ones of these
    // return 0, the odd ones -1; modes 0 and 7 run nothing and return -1.
    const ModeCase cases[] = {
        {0, -1, {}},
        {1, -1, {"import"}},
        {2, 0, {"import"}},
        {3, -1, {"export"}},
        {4, 0, {"export"}},
        {5, -1, {"import", "export"}},
        {6, 0, {"import", "export"}},
        {7, -1, {}},
    };
    // Returns with importer_busy still set, like an import that goes on in the background.
    startup_hooks.import_start = [] {
        calls.push_back("import");
        importer_busy = 1;
        return true;
    };
    startup_hooks.export_run = [] { calls.push_back("export"); };
    for (const ModeCase& c : cases) {
        calls.clear();
        config.do_mail = c.mode;
        importer_busy = 0;
        // The import ends a moment later; the unattended modes must wait for it.
        std::thread import_end([] {
            usleep(20000);
            importer_release();
        });
        const int status = domail_run();
        // Read before the join: afterwards the release has happened in any case, and a return
        // without waiting would go unnoticed.
        if (c.mode == 2 || c.mode == 6) {
            EXPECT_EQ(importer_busy, 0) << "waited for the import, mode " << int(c.mode);
        }
        // Joined before the next case, so that a late release cannot clear the flag that case has
        // set.
        import_end.join();
        EXPECT_EQ(status, c.status) << int(c.mode);
        EXPECT_EQ(calls, c.calls) << int(c.mode);
    }
    startup_hooks = StartupHooks();
    config.do_mail = 2;
    EXPECT_EQ(domail_run(), 0) << "no import in this build: nothing to wait for";
    clock_set_virtual(false);
}

TEST_F(StartupTest, ExitHandlerSavesUnlessTold)
{
    use_msg_path();
    config.user_number = 1;
    config.total_areas = 4;
    config.areas_bb2 = false;
    // Five entries but total_areas is 4, so the file must hold just four 16-bit values, low byte
    // first: 8 bytes, without the fifth.
    last_read = {1, 2, 3, 4, 0};
    no_lmr_save = 1;
    exit_handler();
    EXPECT_EQ(dir.read("LASTREAD.BBS"), "");
    no_lmr_save = 0;
    exit_handler();
    EXPECT_EQ(dir.read("LASTREAD.BBS"), std::string("\1\0\2\0\3\0\4\0", 8));
}

TEST_F(StartupTest, ConsoleAndBeep)
{
    console_printf("%s %u|", "Version", 7u);
    const std::string big(2000, 'b');
    console_printf("%s", big.c_str());
    EXPECT_EQ(console_text, "Version 7|" + big);

    static int bells;
    bells = 0;
    bell_set_sink([] { ++bells; });
    // Silent because quiet is still set at this point; the same call rings once it is cleared.
    error_beep();
    EXPECT_EQ(bells, 0) << "quiet unless BELL";
    config.quiet = false;
    error_beep();
    EXPECT_EQ(bells, 1);
    bell_set_sink(nullptr);
}

}  // namespace
