// F1 shows the help topic of the place it is pressed in: the main menu, the reader, a form
// field and a list, on the demo board with the shipped help file.
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Size {
    int cols, rows;
};

class HelpE2e : public ::testing::TestWithParam<Size> {};

TEST_P(HelpE2e, F1ShowsTheTopicOfEachPlace)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    ASSERT_EQ(0, run_program(PM_BIN_DIR "/mkdemo", {dir.path()}, dir.path()).status);
    std::filesystem::copy_file(PM_SOURCE_DIR "/data/penmark.hlp", dir.file("penmark.hlp"));
    const Size size = GetParam();
    dir.write("run.sh", "cd " + dir.path() + "\nunset PENMCFG PENMAPP\nexec " PM_BIN_DIR "/penmark PENMARK.CFG\n");
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();

    // F1 is sent the moment the main menu appears, before the help index may be ready; in
    // the other places it is typed ahead with the keys that lead there.
    struct Place {
        const char* name;
        const char* keys_before;  // what leads there from the main menu
        const char* topic_text;
        // The key that closes the help goes on to the place it was opened in, except ESC,
        // which only closes it: the place (shows) is still there and takes the next ESC.
        const char* dismiss;
        const char* shows;
        const char* keys_after;  // back to the main menu
    };
    const Place places[] = {
        {"main menu", "", "The main menu: pick what to do", "Home", nullptr, ""},
        {"reader", "R", "next and previous message", "Escape", nullptr, "Escape"},  // ESC ends a help of several pages
        {"form field", "R F8", "Type the number of the area", "Escape", " Area Selection ", "Escape"},
        {"list", "R M-a", "Every message area of the board", "Escape", " Listing areas for selection ", "Escape"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        if (*p.keys_before)
            t.send_keys(p.keys_before);
        t.send_keys("F1");
        ASSERT_TRUE(t.wait_for(" DON'T PANIC! ")) << t.capture_text();
        EXPECT_TRUE(t.wait_for(p.topic_text)) << t.capture_text();
        t.send_keys(p.dismiss);
        ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
        if (p.shows) {
            EXPECT_TRUE(t.wait_for(p.shows)) << t.capture_text();
            t.send_keys("Escape");
            ASSERT_TRUE(t.wait_gone(p.shows)) << t.capture_text();
        }
        if (*p.keys_after)
            t.send_keys(p.keys_after);
        ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    }
}

// A board of one's own with no help file, and no help file on PATH or KPATH: the program
// of the build tree finds the one the build put beside it, as an installed one finds its own.
TEST_P(HelpE2e, TheBuildTreeProgramFindsItsHelpBesideIt)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    TempDir dir;
    dir.write("PENMARK.CFG", "ALIAS Sysop Own\r\nUSERNUMBER 1\r\nADDRESS 2:250/7@fidonet\r\nNONODELIST\r\n");
    dir.write("MSGAREAS.BB2", "LOCAL,0,7,0,0,0,1,0,0,0,999,999,0,0,8,2:250/7,1,Local talk,,,Sysop Own\r\n");
    ASSERT_TRUE(std::filesystem::exists(PM_BIN_DIR "/../share/penmark/penmark.hlp")) << "the build puts it there";
    const Size size = GetParam();
    dir.write("run.sh", "cd " + dir.path() + "\nunset PENMCFG PENMAPP KPATH\nPATH=/usr/bin:/bin " PM_BIN_DIR
                        "/penmark PENMARK.CFG\necho \"EXITED $?\"\nsleep 600\n");
    TmuxSession t("sh " + dir.file("run.sh"), size.cols, size.rows);
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("F1");
    ASSERT_TRUE(t.wait_for(" DON'T PANIC! ")) << t.capture_text();
    EXPECT_TRUE(t.wait_for("The main menu: pick what to do")) << t.capture_text();
    t.send_keys("Home");  // goes on to the menu, which stays
    ASSERT_TRUE(t.wait_gone(" DON'T PANIC! ")) << t.capture_text();
    ASSERT_TRUE(t.wait_for(" Main Menu ")) << t.capture_text();
    t.send_keys("Escape");
    ASSERT_TRUE(t.wait_for("EXITED 0")) << t.capture_text();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelpE2e, ::testing::Values(Size{80, 25}, Size{132, 50}),
                         [](const auto& info) {
                             return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

}  // namespace
