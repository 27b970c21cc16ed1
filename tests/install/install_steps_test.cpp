// The steps around the files: the help file covers every help key, the directory window,
// making the directories, finding the unpacker, printing the manual, and the clean-up.
#include "install/install.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// An environment variable set for one test and put back afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvVar()
    {
        // A variable that did not exist is removed again rather than set to an empty string;
        // programs can tell the two apart.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* name_;
    // Without a value the variable was not set before; a variable that was set but empty is held
    // as an empty string.
    std::optional<std::string> old_;
};

// The current directory for one test.
class InDirectory {
public:
    // The initializer runs before the body, so old_ holds the directory from before the change.
    explicit InDirectory(const std::string& dir) : old_(directory_current()) { directory_change(dir); }
    // A test's local object is destroyed before the fixture's members, so the process is out of
    // the temporary directory by the time dir is destroyed.
    ~InDirectory() { directory_change(old_); }

private:
    std::string old_;
};

// Keys and callbacks are queued on the scripted screen first, and then the step under test is
// called; it consumes them as it asks for input.
class InstallSteps : public HeadlessTest {
protected:
    // help_state() hands out one lasting state by reference, so a help file loaded in one test
    // would still count as loaded in the next without this reset.
    void SetUp() override
    {
        HelpState& h = help_state();
        h.file_name.clear();
        h.loaded = false;
        h.loading = false;
        h.topic_count = 0;
        h.topic_available = false;
        h.pending[0] = '\0';
        h.waits = 0;
    }
    // Each box with the title shown, closed with a key.
    void collect(const char* title, int count)
    {
        // Nothing is shown here: each turn queues one callback for a later wait for input. Call it
        // before the step that opens the boxes, with the number of boxes expected. The title is
        // captured as a pointer, so it must still be valid then.
        for (int i = 0; i < count; ++i)
            screen.then([this, title] {
                // The text is taken before Enter is queued, because the box is gone once the key
                // is read.
                boxes.push_back(box_under(screen, title));
                screen.keys({key_enter});
            });
    }
    TempDir dir;
    // Box texts in the order they came up, so comparing the whole vector checks number, order and
    // wording together.
    std::vector<std::string> boxes;
};

TEST_F(InstallSteps, HelpFileHasATopicForEveryHelpKeyThatFitsTheScreen)
{
    // The loader is called directly and not on a thread of its own, so loading is over when the
    // next line looks at the result. The path is joined by the compiler, which needs PM_SOURCE_DIR
    // to be a string literal.
    help_loader_thread(PM_SOURCE_DIR "/data/install.hlp");
    ASSERT_TRUE(help_state().loaded);
    // Topic keys are ten characters long, padded with blanks: "startat" has seven letters and
    // three blanks. A new key in this list needs the same padding.
    for (const char* key : {"instalpath", "startat   ", "netboard  ", "yourname  ", "youraddr  ", "nodelist  ",
                            "editorstr ", "origin    ", "almostdone", "lastword  "}) {
        help_set_topic(1, 1, key);
        // This must hold before selected is used as an index on the next line, so it is an ASSERT
        // and ends the test.
        ASSERT_TRUE(help_state().topic_available) << key;
        const HelpTopic& topic = help_state().topics[help_state().selected];
        EXPECT_LE(topic.height, 25) << key;
        EXPECT_LE(topic.width, 78) << key;
    }
}

TEST_F(InstallSteps, DirectoryWindowOffersTheHomeDirectory)
{
    // HOME has to be set before the window opens, because the offered path is built from it.
    EnvVar home("HOME", "/home/joe");
    std::string row15, row13;
    // The rows are copied while the window is up; F10 then accepts the offered path unchanged.
    screen.then([&] {
        row13 = screen.text(13);
        row15 = screen.text(15);
        screen.keys({key_f10});
    });
    InstallSettings s;
    ASSERT_TRUE(ask_install_directory(s));
    // The field shows the path with a slash at its end, the setting is stored without it.
    EXPECT_EQ(s.install_dir, "/home/joe/penmark");
    EXPECT_EQ(row13.substr(1, 36), "  [F1] for help, [F10] when finished");
    // The path with its slash takes 18 characters and the 48 blanks fill the field up to 66, so
    // leftovers behind the text would be noticed.
    EXPECT_EQ(row15.substr(7, 66), "/home/joe/penmark/" + std::string(48, ' '));
}

TEST_F(InstallSteps, DirectoryWindowRefusesAnEmptyOrRelativeDirectory)
{
    // Ctrl-Y empties the offered path and F10 submits the empty field, which gives the first error
    // box. The relative path gives the second, and the absolute one ends the dialog.
    screen.keys({key_ctrl_y, key_f10});
    collect(" ERROR! ", 1);
    screen.then([this] {
        screen.type("bbs/penmark");
        screen.keys({key_f10});
    });
    collect(" ERROR! ", 1);
    screen.then([this] {
        // The field is emptied first so that nothing of the refused "bbs/penmark" can stay in
        // front of the new path.
        screen.keys({key_ctrl_y});
        screen.type("/srv/bbs/");
        screen.keys({key_f10});
    });
    InstallSettings s;
    ASSERT_TRUE(ask_install_directory(s));
    EXPECT_EQ(boxes, (std::vector<std::string>{" Please start the path with / ", " Please start the path with / "}));
    EXPECT_EQ(s.install_dir, "/srv/bbs");
}

TEST_F(InstallSteps, DirectoryWindowLeftWithEsc)
{
    screen.keys({key_esc});
    InstallSettings s;
    EXPECT_FALSE(ask_install_directory(s));
}

TEST_F(InstallSteps, DirectoriesAreMadeOrFoundAndAMissingParentIsReported)
{
    InstallSettings s;
    s.install_dir = dir.file("penmark");
    // Just install_dir is filled in; the call derives msg_dir from it by adding /MSG and makes
    // both directories.
    EXPECT_TRUE(make_directories(s));
    EXPECT_EQ(s.msg_dir, dir.file("penmark/MSG"));
    EXPECT_TRUE(file_info(s.msg_dir).is_dir);
    EXPECT_TRUE(make_directories(s)) << "directories that exist are fine";

    // Neither "no" nor "no/such" exists, and missing parents are not created on the way.
    s.install_dir = dir.file("no/such/penmark");
    collect(" ERROR! ", 2);
    EXPECT_FALSE(make_directories(s));
    // The two boxes show that the message directory is still tried after the install directory has
    // failed.
    EXPECT_EQ(boxes, (std::vector<std::string>{" Bogus directory; try again ", " Unable to create message directory "}));
}

TEST_F(InstallSteps, UnpackerPKUNZIP2FirstThenPKUNZIPThenUnzip)
{
    // The search also looks in the current directory, so that has to be one the test controls.
    InDirectory here(dir.path());
    ASSERT_EQ(mkdir(dir.file("bin").c_str(), 0777), 0);
    // PATH is replaced, not extended; an unzip installed on the machine would otherwise spoil the
    // empty result expected next.
    EnvVar path("PATH", dir.file("bin"));
    EXPECT_EQ(find_unpacker(), "");
    // The programs appear in rising order of preference, so each new one has to displace the one
    // found before it.
    dir.write("bin/unzip", "");
    EXPECT_EQ(find_unpacker(), dir.file("bin/unzip"));
    dir.write("bin/pkunzip", "");
    EXPECT_EQ(find_unpacker(), dir.file("bin/pkunzip"));
    dir.write("bin/PKUNZIP2", "");
    EXPECT_EQ(find_unpacker(), dir.file("bin/PKUNZIP2"));
    dir.write("unzip", "");
    EXPECT_EQ(find_unpacker(), dir.file("bin/PKUNZIP2"));
    // This second object for PATH is destroyed first and puts the bin directory back; then the
    // first one restores the real PATH. The reverse order of destruction makes the nesting work.
    EnvVar empty_path("PATH", "");
    EXPECT_EQ(find_unpacker(), "./unzip") << "one in the current directory is run by its path";
}

// An unpacker that puts ZUROZIR.000 and README into its -d directory, or fails with the
// status given.
std::string fake_unzip(const TempDir& dir, int status)
{
    // The loop shifts until one argument is left and takes that as the target, so the directory
    // must come last on the command line. Both files are written before the exit, even when the
    // status is a failure.
    const std::string name = dir.write("unzip", "#!/bin/sh\n"
                                                "while [ $# -gt 1 ]; do shift; done\n"
                                                "echo menu > \"$1/ZUROZIR.000\"\n"
                                                "echo readme > \"$1/README\"\n"
                                                "exit " + std::to_string(status) + "\n");
    // The script is started as a program, which needs the execute bits.
    chmod(name.c_str(), 0755);
    return name;
}

TEST_F(InstallSteps, UnpackingPutsTheCustomMenuWithTheMessagesOnly)
{
    InstallSettings s;
    s.install_dir = dir.file("penmark");
    // This has to come first: it makes the directories that the unpacked files go into and fills
    // in msg_dir.
    ASSERT_TRUE(make_directories(s));
    unpack_archive(fake_unzip(dir, 0), "PENM2-12.ZIP", s);
    EXPECT_EQ(dir.read("penmark/MSG/ZUROZIR.000"), "menu\n");
    EXPECT_EQ(dir.read("penmark/README"), "readme\n");
    EXPECT_FALSE(file_info(dir.file("penmark/ZUROZIR.000")).exists) << "the second copy goes";
    // A box would wait for a key, and none is queued here, so a read from the empty queue would
    // show up in this count.
    EXPECT_EQ(screen.dry_reads(), 0u) << "no box";

    // A menu the sysop keeps beside the programs is not the unpacker's to remove.
    dir.write("penmark/ZUROZIR.000", "mine\n");
    unpack_archive(fake_unzip(dir, 0), "PENM2-12.ZIP", s);
    // Existence is all that is checked, since the script writes a file of the same name and the
    // text may no longer be "mine".
    EXPECT_TRUE(file_info(dir.file("penmark/ZUROZIR.000")).exists);
}

TEST_F(InstallSteps, AFailedUnpackIsReported)
{
    InstallSettings s;
    s.install_dir = dir.file("penmark");
    ASSERT_TRUE(make_directories(s));
    collect(" ERROR! ", 1);
    // Any status but 0 would do; the box names the archive and not the unpacker.
    unpack_archive(fake_unzip(dir, 9), "PENM2-12.ZIP", s);
    EXPECT_EQ(boxes, std::vector<std::string>{" Can't unpack PENM2-12.ZIP "});
}

TEST_F(InstallSteps, AFileThatCannotBeWrittenIsReported)
{
    collect(" ERROR! ", 1);
    // The directory "missing" is never made, so the file can't be created in it. The box gives the
    // bare file name.
    EXPECT_FALSE(write_new_file(dir.file("missing"), "PN.CMD", "text", true));
    EXPECT_EQ(boxes, std::vector<std::string>{" Can't create PN.CMD "});
}

TEST_F(InstallSteps, PrintDocsSendsTheManualToThePrinter)
{
    std::string doc;
    // Forty short lines, one of 300 characters and a last one without a newline: the copy must
    // match byte for byte, so wrapping, page breaks or an added line end would fail the test.
    for (int i = 1; i <= 40; ++i)
        doc += "Line " + std::to_string(i) + " of the manual\n";
    doc += std::string(300, 'x') + "\nlast line without an end";
    dir.write("PENMARK.DOC", doc);
    const std::string printer = dir.write("printer", "");
    // PENMPRN may name an existing file, which then receives the text directly, or a command to be
    // looked up on PATH, as a later test does.
    EnvVar prn("PENMPRN", printer);
    InstallSettings s;
    s.install_dir = dir.path();
    print_docs(s);
    EXPECT_EQ(dir.read("printer"), doc);
    EXPECT_EQ(screen.dry_reads(), 0u) << "no box";
}

TEST_F(InstallSteps, PrintDocsStopsAtEsc)
{
    dir.write("PENMARK.DOC", "first line\nsecond line\nthird line\n");
    const std::string printer = dir.write("printer", "");
    EnvVar prn("PENMPRN", printer);
    InstallSettings s;
    s.install_dir = dir.path();
    screen.keys({'a', key_esc});  // a key other than ESC does not stop it
    std::string box;
    screen.then([&] {
        box = box_under(screen, " from keyboard ");
        screen.keys({key_enter});
    });
    print_docs(s);
    // What was sent before ESC stays sent; the second and third lines never reach the printer.
    EXPECT_EQ(dir.read("printer"), "first line\n");
    EXPECT_EQ(box, " Printing Aborted ");
}

TEST_F(InstallSteps, PrintDocsReportsAMissingPrinterOrManual)
{
    InstallSettings s;
    // There is no PENMARK.DOC here in either half of the test, yet the first half reports the
    // printer: the printer is tried before the manual.
    s.install_dir = dir.path();
    {
        EnvVar prn("PENMPRN", "no-such-spooler-here");
        std::string shown;
        screen.then([&] {
            // The whole screen is gathered because the two messages stand on separate rows, and
            // the newline keeps a search from matching across rows.
            for (int r = 0; r < 25; ++r)
                shown += screen.text(r) + "\n";
            screen.keys({key_enter});
        });
        print_docs(s);
        EXPECT_NE(shown.find(" Printer not ready "), std::string::npos) << shown;
        EXPECT_NE(shown.find(" PENMPRN command no-such-spooler-here: not found on PATH "), std::string::npos)
            << "the line under it says what was tried: " << shown;
    }
    const std::string printer = dir.write("printer", "");
    // With a printer that works, the same call gets as far as the missing manual.
    EnvVar prn("PENMPRN", printer);
    collect(" ERROR! ", 1);
    print_docs(s);
    EXPECT_EQ(boxes, (std::vector<std::string>{" Can't open doc file PENMARK.DOC "}));
}

TEST_F(InstallSteps, CleanupRemovesTheArchiveAndTheHelpFileOnly)
{
    // cleanup_files takes no directory and works in the current one, so without this line it would
    // look for its files wherever the tests were started.
    InDirectory here(dir.path());
    dir.write("PENM2-12.ZIP", "zip");
    dir.write("INSTALL.HLP", "help");
    dir.write("PENMARK.CFG", "cfg");
    cleanup_files();
    EXPECT_FALSE(file_info(dir.file("PENM2-12.ZIP")).exists);
    EXPECT_FALSE(file_info(dir.file("INSTALL.HLP")).exists);
    EXPECT_TRUE(file_info(dir.file("PENMARK.CFG")).exists);
    EXPECT_TRUE(file_info(PM_BIN_DIR "/test_install").exists) << "a program outside the directory stays";
}

TEST_F(InstallSteps, FinalMenuPrintsThenQuits)
{
    dir.write("PENMARK.DOC", "The manual.\n");
    const std::string printer = dir.write("printer", "");
    EnvVar prn("PENMPRN", printer);
    // The clean-up entry of the menu works in the current directory, which is made the same as the
    // install directory here.
    InDirectory here(dir.path());
    dir.write("PENM2-12.ZIP", "zip");
    InstallSettings s;
    s.install_dir = dir.path();
    std::string title;
    // The menu is found by its title, wherever it stands, and the three rows below are taken as
    // its entries. If no title is found the string stays empty and the checks after the call fail.
    screen.then([&] {
        for (int row = 0; row < 25; ++row)
            if (screen.text(row).find(" Almost Done -- [F1] for help ") != std::string::npos)
                title = screen.text(row + 1) + screen.text(row + 2) + screen.text(row + 3);
        // Printing returns to the menu, which is why a second key is needed to leave it.
        screen.keys({'p', 'q'});
    });
    final_menu(s);
    EXPECT_NE(title.find(" Print Docs "), std::string::npos);
    EXPECT_NE(title.find(" Quit "), std::string::npos);
    EXPECT_NE(title.find(" Cleanup and Quit "), std::string::npos);
    EXPECT_EQ(dir.read("printer"), "The manual.\n");
    EXPECT_TRUE(file_info(dir.file("PENM2-12.ZIP")).exists) << "Quit cleans nothing up";

    // The archive has survived Quit, so its absence after this second run is the work of Cleanup
    // and Quit.
    screen.keys({'c'});
    final_menu(s);
    EXPECT_FALSE(file_info(dir.file("PENM2-12.ZIP")).exists);
}

}  // namespace
