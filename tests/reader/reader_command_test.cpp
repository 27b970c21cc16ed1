// The commands that stay on the current message: tag, delete, the associated file, the
// toggles, rotation, the variable dump, the menus and the mouse.
#include "reader_fixture.h"

#include "base/encrypt_text.h"
#include "core/lmr.h"
#include "nodelist/nodelist.h"
#include "ui/key_codes.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

using ReaderCommand = ReaderTest;

// The bare key numbers below follow two patterns. A control key is the place of its letter in the
// alphabet, so 4 is Ctrl-D and 14 is Ctrl-N; an Alt key is 128 plus the PC scan code, so 178 is
// Alt-M, whose scan code is 50.
constexpr int key_tab = 9;

TEST_F(ReaderCommand, AltMTwiceLeavesTheTagAsItWasOnDiskAndScreen)
{
    store(1, {{"text\r"}});
    read_from(1, {[&] { screen.keys({178}); },
                  [&] {
                      // The header is read back from the file while the reader is still running,
                      // so the toggle must be written at once and not when reading ends.
                      EXPECT_TRUE(on_disk(1, 1).attr2 & attr2_tagged);
                      EXPECT_EQ(screen.ch(22, 4), 'T');
                      screen.keys({178});
                  },
                  [&] {
                      EXPECT_FALSE(on_disk(1, 1).attr2 & attr2_tagged);
                      EXPECT_EQ(screen.ch(22, 4), 0xF0);
                  }});
}

TEST_F(ReaderCommand, DeleteTogglesUnlessKept)
{
    // Ctrl-D and Del are the same toggle: the first sets the flag on message 1, the second clears
    // it. On message 2 the Keep flag stops the change before it reaches the disk.
    TestMsg kept{"kept\r"};
    kept.attr2 = attr2_keep;
    store(1, {{"text\r"}, kept});
    read_from(1, {[&] { screen.keys({4}); },
                  [&] {
                      EXPECT_TRUE(on_disk(1, 1).attr2 & attr2_deleted);
                      EXPECT_EQ(screen.ch(3, 4), 'D');
                      screen.keys({key_delete});
                  },
                  [&] {
                      EXPECT_FALSE(on_disk(1, 1).attr2 & attr2_deleted);
                      screen.keys({key_right, 4});
                  },
                  [&] { EXPECT_FALSE(on_disk(1, 2).attr2 & attr2_deleted) << "Keep protects it"; }});
}

TEST_F(ReaderCommand, DeletingAMessageOffersToDeleteItsFile)
{
    std::filesystem::create_directory(dir.file("files"));
    dir.write("files/upload.zip", "12345");
    // A line of the control file begins with the directory of a file area; the associated file is
    // looked for there by its bare name.
    config.fl_search = dir.write("FILEAREA.CTL", dir.file("files") + "/ x LOCAL\n");
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and the A of ASSOC is one.
    store(1, {{"\x01" "ASSOC: upload.zip\rtext\r"}});
    read_from(1, {[&] { screen.keys({4}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" You sure? "));
                      EXPECT_TRUE(screen_shows(" Delete upload.zip? (y-N) "));
                      screen.keys({key_enter});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" File remains ")) << "Enter answers No";
                      EXPECT_TRUE(dir.read("files/upload.zip") == "12345");
                      // Undeleting asks nothing, so the second Ctrl-D reaches the reader as a
                      // command and brings the question up again.
                      screen.keys({4, 4});  // undelete, delete again
                  },
                  [&] { screen.keys({'q', 'Y'}); },  // q is no answer
                  [&] {
                      EXPECT_TRUE(screen_shows(" upload.zip is dead. "));
                      struct stat st {};
                      EXPECT_NE(stat(dir.file("files/upload.zip").c_str(), &st), 0) << "the file is gone";
                  }});
}

TEST_F(ReaderCommand, AnAssociatedFileOutsideTheFileAreaIsRefused)
{
    // Any sender of echomail writes the ASSOC line: it must not reach the board's files.
    const std::string victim = dir.write("PENMARK.CFG", "keep me");
    std::filesystem::create_directory(dir.file("files"));
    config.fl_search = dir.write("FILEAREA.CTL", dir.file("files") + "/ x LOCAL\n");
    std::vector<TestMsg> msgs;
    // Each name leaves the file area in its own way: an absolute path, a parent directory with
    // either slash, a drive letter, and the bare parent. PENMARK.CFG lies one level above files,
    // so the two parent forms would really lead to it.
    for (const std::string& name : {victim, std::string("../PENMARK.CFG"), std::string("..\\PENMARK.CFG"),
                                    std::string("C:PENMARK.CFG"), std::string("..")})
        msgs.push_back({"\x01" "ASSOC: " + name + "\rtext\r"});
    store(1, msgs);
    std::vector<std::function<void()>> steps;
    for (size_t i = 0; i < msgs.size(); ++i) {
        // The steps run after this loop has ended, so i is captured by value; a reference to it
        // would dangle by then.
        steps.push_back([&, i] {
            // The reader already stands on message 1 at the first step; later steps move on by one
            // message before they view.
            if (i > 0)
                screen.keys({key_right});
            screen.keys({'V'});
        });
        steps.push_back([&, i] {
            EXPECT_TRUE(screen_shows(" Associated file name has a directory in it ")) << i;
            EXPECT_FALSE(screen_shows(" Stats ")) << i;
            screen.keys({4});
        });
        steps.push_back([&, i] {
            EXPECT_TRUE(screen_shows(" Associated file name has a directory in it ")) << i;
            EXPECT_FALSE(screen_shows(" You sure? ")) << i;
            // A refused file name does not block deleting the message itself; just the question
            // about the file is left out. Messages count from 1, hence i + 1.
            EXPECT_TRUE(on_disk(1, static_cast<uint16_t>(i + 1)).attr2 & attr2_deleted) << "the message goes";
        });
    }
    read_from(1, steps);
    EXPECT_EQ(dir.read("PENMARK.CFG"), "keep me");
}

TEST_F(ReaderCommand, ViewAssociatedFile)
{
    std::filesystem::create_directory(dir.file("files"));
    dir.write("files/report.txt", std::string(1234, 'r'));
    dir.write("files/two words.txt", "x");
    // The control file has a comment line and a directory ending in a backslash. Both must be
    // coped with, since the viewer is expected to get a path with forward slashes.
    config.fl_search = dir.write("FILEAREA.CTL", "; the area's files, written the board's way\n" +
                                                     dir.file("files") + "\\ x LOCAL\n");
    const std::string script = dir.write("view.sh", "#!/bin/sh\necho \"$# $1\" > \"$(dirname \"$0\")/viewed\"\n");
    chmod(script.c_str(), 0755);
    config.spawn_view = script;
    store(1, {{"no file\r"}, {"\x01" "ASSOC: missing.txt\r"}, {"\x01" "ASSOC: report.txt\r"},
              {"\x01" "ASSOC: two words.txt\r"}});
    read_from(1, {[&] { screen.keys({'v'}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" No Associated File "));
                      screen.keys({key_right, 'V'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Associated file not found "));
                      screen.keys({key_right, 'V'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Stats "));
                      EXPECT_TRUE(screen_shows("  1234 bytes "));
                      EXPECT_EQ(dir.read("viewed"), "1 " + dir.file("files") + "/report.txt\n")
                          << "the viewer got the Linux name of the file in the file area";
                      screen.keys({key_right, 'V'});
                  },
                  [&] {
                      EXPECT_EQ(dir.read("viewed"), "1 " + dir.file("files") + "/two words.txt\n")
                          << "a name with blanks is one argument";
                  }});
}

TEST_F(ReaderCommand, RewriteUnencryptedStoresThePlainText)
{
    std::string body = "Secret words\r";
    // Enciphers body in place, so the stored message holds the unreadable form between the two
    // marker lines.
    encrypt_text("pass", body);
    store(1, {{"\x01MSGID: 2:250/1 1\r\x01" "ENCRYPTX\r" + body + "\x01" "ENDCRYPTX\r"}, {"plain\r"}});
    read_from(1, {[&] {
                      screen.type("pass");
                      screen.keys({key_enter});
                  },
                  [&] { screen.keys({key_tab, 175}); },  // rotated on screen, then Alt-V
                  [&] {
                      EXPECT_FALSE(was_encrypted) << "the stored text is plain now";
                      const MsgHeader h = on_disk(1, 1);
                      // The text is found through the offset in the header just read, so the check
                      // holds wherever the rewrite put it. The stored text ends at a NUL.
                      const std::string stored = dir.read("KTEXT.001").substr(h.text_offset);
                      // The ENCRYPTX line is gone while ENDCRYPTX stays; without the opening line
                      // the message is taken as plain, which the second run confirms.
                      EXPECT_EQ(stored.substr(0, stored.find('\0')),
                                "\x01MSGID: 2:250/1 1\rSecret words\r\x01" "ENDCRYPTX\r")
                          << "deciphered from the base, not the rotated screen text";
                      screen.keys({175});
                  },
                  [&] { EXPECT_FALSE(screen_shows("Enter decryption key:")); }});
    // Shown again, the message needs no key.
    read_from(1, {[&] {
                  EXPECT_FALSE(screen_shows("Enter decryption key:"));
                  EXPECT_EQ(row(5), "Secret words");
              }});
}

TEST_F(ReaderCommand, TogglesAndTheirBoxes)
{
    store(1, {{"text\r"}});
    // Pairs a key with the box it must bring up. Each toggle is pressed twice and so ends where it
    // began. The flags skip_deleted and no_wrap_at_save are worded as negatives and start clear,
    // so the first press of their keys reports OFF.
    struct Case {
        int key;
        const char* box;
    } cases[] = {
        {'t', " Sea "},
        {'T', " Fido "},
        {160, " OFF "},
        {160, " ON "},
        {15, " Always using default origin line"},
        {15, " Looking up origin lines in ORIGINS.BBS "},
        {23, " OFF "},
        {23, " ON "},
    };
    std::vector<std::function<void()>> steps;
    // The first key needs a step of its own, because each step in the loop checks the box of the
    // key before it and then presses the next. Eight cases therefore make nine steps.
    steps.push_back([&] { screen.keys({cases[0].key}); });
    for (size_t i = 0; i < std::size(cases); ++i)
        steps.push_back([&, i] {
            EXPECT_TRUE(screen_shows(cases[i].box)) << i;
            if (i + 1 < std::size(cases))
                screen.keys({cases[i + 1].key});
        });
    read_from(1, steps);
    EXPECT_FALSE(config.sea_dates);
    EXPECT_EQ(config.skip_deleted, 0);
    EXPECT_FALSE(config.use_default_origin);
    EXPECT_FALSE(no_wrap_at_save);
}

TEST_F(ReaderCommand, TabRotatesTheTextOnScreen)
{
    store(1, {{"Hello\r"}});
    read_from(1, {[&] { screen.keys({key_tab}); },
                  [&] {
                      // Each letter moves 13 places, so H becomes U and e becomes r. As 13 is half
                      // of the 26 letters, a second Tab restores the text.
                      EXPECT_EQ(row(5), "Uryyb");
                      EXPECT_EQ(current_msg, 1);
                      screen.keys({key_tab});
                  },
                  [&] { EXPECT_EQ(row(5), "Hello"); }});
}

TEST_F(ReaderCommand, VariableDump)
{
    store(1, {{"\x01MSGID: 2:250/1 77\r\x01SUB: gossip\rtext\r"}});
    read_from(1, {[&] { screen.keys({key_ctrl_f10}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Variable Dump "));
                      // The label and its value are looked for separately, since screen_shows
                      // searches one row at a time and a text spread over two rows would not be
                      // found.
                      EXPECT_TRUE(screen_shows("Last MSGID:"));
                      EXPECT_TRUE(screen_shows("2:250/1 77"));
                      EXPECT_TRUE(screen_shows("Last Subtopic: gossip"));
                      EXPECT_TRUE(screen_shows("CTLA: 0 ** Seadates: 0 ** Wrap: 0"));
                      EXPECT_TRUE(screen_shows("Default origin: 0 ** Skip deleted: 0"));
                      // The key that closes the dump is used up by it: the message must come back
                      // unchanged.
                      screen.keys({' '});
                  },
                  [&] {
                      EXPECT_FALSE(screen_shows(" Variable Dump "));
                      EXPECT_EQ(row(5), "text");
                  }});
}

TEST_F(ReaderCommand, NodeInfoWithoutANodelist)
{
    // The index is a global that SetUp does not reset, so it is emptied here for the test not to
    // depend on what ran before.
    nodelist_index.clear();
    store(1, {{"text\r"}});
    read_from(1, {[&] { screen.keys({14}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" No nodelist available. "));
                      screen.keys({' '});
                  },
                  [&] { EXPECT_FALSE(screen_shows(" No nodelist available. ")); }});
}

TEST_F(ReaderCommand, LastReadPointersSavedAndLoaded)
{
    store(1, {{"text\r"}});
    read_from(1, {[&] {
                      // The area has just one message, so a pointer of 7 cannot come from reading;
                      // seeing it again after it was zeroed proves that it was loaded from the
                      // file.
                      last_read[0] = 7;
                      screen.keys({159});  // Alt-S
                  },
                  [&] {
                      last_read[0] = 0;
                      screen.keys({1});  // Ctrl-A
                  },
                  [&] { EXPECT_EQ(last_read[0], 7); }});
    // A pointer is stored as 16 bits, low byte first. The length 2 is given because the string
    // would otherwise end at its zero byte.
    EXPECT_EQ(dir.read("LASTREAD.BB2").substr(0, 2), std::string("\x07\x00", 2));
}

TEST_F(ReaderCommand, ThreadWalkEndsWithCtrlQOrGoesBackWithAltQ)
{
    store(1, {{"one\r"}, {"two\r"}, {"three\r"}});
    read_from(3, {[&] {
                      // A thread_start other than 0 means that a walk is on, and holds the message
                      // it began at. Alt-Q returns there, from 3 to 1, and clears both variables.
                      thread_start = 1;
                      thread_with = "2:250/1 1";
                      screen.keys({144});  // Alt-Q
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 1);
                      EXPECT_EQ(thread_start, 0);
                      EXPECT_TRUE(thread_with.empty());
                      thread_start = 1;
                      screen.keys({17});  // Ctrl-Q
                  },
                  [&] {
                      EXPECT_EQ(thread_start, 0);
                      EXPECT_EQ(screen.ch(79, 4), 0xF0) << "the walk marker is gone";
                  }});
}

TEST_F(ReaderCommand, UnknownKeysStayOnTheMessage)
{
    store(1, {{"text\r"}, {"two\r"}});
    read_from(1, {[&] { screen.keys({'R', key_f10, 0x1F, 'x'}); }, [&] { EXPECT_EQ(current_msg, 1); }});
}

TEST_F(ReaderCommand, TheMenuBarCarriesOutTheChosenItem)
{
    store(1, {{"one\r"}, {"two\r"}, {"three\r"}});
    read_from(1, {[&] { screen.keys({'/'}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" You rang? "));
                      screen.keys({'m'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Last Msg (^END) "));
                      // The bar starts on the first item, so 16 Downs reach the 17th. An item
                      // added above Last Msg shifts this count.
                      for (int i = 0; i < 16; ++i)
                          screen.keys({key_down});
                      screen.keys({key_enter});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 3) << "Last Msg";
                      EXPECT_FALSE(screen_shows(" You rang? "));
                      screen.keys({'/', 'S'});
                  },
                  [&] {
                      // Two Downs choose the third item, in the restore menu as well. Before
                      // restoring, Ctrl-Home leaves message 3, so that coming back to it can be
                      // seen.
                      screen.keys({key_down, key_down, key_enter});  // Pos 2
                  },
                  [&] { screen.keys({key_ctrl_home, '/', 'r', key_down, key_down, key_enter}); },
                  [&] { EXPECT_EQ(current_msg, 3) << "restored from position 2"; }});
}

TEST_F(ReaderCommand, MouseClicksOnTheStatusLineAndTheText)
{
    store(1, {{lines_text(1, 40)}, {"two\r"}});
    read_from(1, {[&] { screen.click(79, 24); },  // the ">" at the end: PgDn
                  [&] {
                      EXPECT_EQ(row(5), "Line 20");
                      screen.click(5, 5);  // the first text row: Up
                  },
                  [&] {
                      EXPECT_EQ(row(5), "Line 19");
                      screen.click(66, 24);  // Right
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 2);
                      screen.click(40, 20, 2);  // button 2: ESC
                  }});
    EXPECT_EQ(current_msg, 2);
}

TEST_F(ReaderCommand, HoldingTheButtonOnAScrollPositionRepeats)
{
    store(1, {{lines_text(1, 60)}});
    read_from(1, {[&] { screen.hold(10, 23, 128 * 5 + 100); },  // the last text row: Down
                  [&] { EXPECT_EQ(row(23), "Line 25") << "the press and five repeats"; }});
}

TEST_F(ReaderCommand, AltXSavesThePointersAndEnds)
{
    // The fast style forks the child at the EXPECT_EXIT, so it works in the directory already
    // filled here and this process can read the file it leaves. The threadsafe style would run the
    // test again from its start, with a directory of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    store(1, {{"text\r"}});
    EXPECT_EXIT(
        {
            read_from(1, {[&] {
                          last_read[0] = 9;
                          screen.keys({173});
                      }});
        },
        ::testing::ExitedWithCode(0), "");
    // The child's memory is gone with it, so the saved file is the evidence that the pointer 9 was
    // written before the exit.
    EXPECT_EQ(dir.read("LASTREAD.BB2").substr(0, 2), std::string("\x09\x00", 2));
}

TEST_F(ReaderCommand, TheComplaintItemRefundsAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    store(1, {{"text\r"}});
    EXPECT_EXIT(
        {
            read_from(1, {[&] { screen.keys({'/', 'i'}); },
                          [&] {
                              // The 18th item of this menu, counted from the bar's start on the
                              // first. It ends the process with code 255, where Alt-X ends it with
                              // 0.
                              for (int i = 0; i < 17; ++i)
                                  screen.keys({key_down});
                              screen.keys({key_enter});
                          }});
        },
        ::testing::ExitedWithCode(255), "");
}

}  // namespace
