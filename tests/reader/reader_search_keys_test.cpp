// The reader's keys for searching, threads, the scanner, the twit list and subtopics, and
// the twit skip of the reader loop.
#include "search_fixture.h"

#include "ui/key_codes.h"

#include <sys/stat.h>

namespace {

// Types the search, thread, twit, scanner, subtopic and associated-file keys at a running reader
// and checks the screen, the shared globals and the files that result. The tests hand read_from a
// list of steps; a step runs when the reader waits with its typed keys used up, so it sees the
// outcome of the step before it and then types more. A small area with two replies to its first
// message serves several tests, while others store messages of their own over it. Lists such as
// twit_list are looked at in memory and their files on disk, because freeing a list need not touch
// its file.
constexpr int key_ctrl_l = 12, key_ctrl_f6 = 227, key_alt_p = 153, key_alt_y = 149;

class ReaderSearchKeys : public SearchTest {
protected:
    void SetUp() override
    {
        // Runs before the messages are stored, so that what the base resets cannot undo what store
        // sets, msg_count among it.
        SearchTest::SetUp();
        // Messages 2 and 4, both from Ben, answer the MSGID of message 1; 2 has an MSGID of its
        // own that nobody answers. Message 3 carries a subtopic, and 5 has no control lines and a
        // subject no other message shares. The tests below depend on these numbers.
        store(1, {{"\x01MSGID: 2:250/1 aaa\rstart\r", "Ann", "All", "Topic"},
                  {"\x01REPLY: 2:250/1 aaa\r\x01MSGID: 2:250/2 bbb\rreply\r", "Ben", "Ann", "Re: Topic"},
                  {"\x01SUB: chat\rchat\r", "Cid", "All", "Other"},
                  {"\x01REPLY: 2:250/1 aaa\rsecond reply\r", "Ben", "Ann", "Re: Topic"},
                  {"last\r", "Eve", "Ben", "Nothing"}});
    }
};

TEST_F(ReaderSearchKeys, SearchKeysShowTheMessageFound)
{
    read_from(1, {[&] { screen.keys({key_f6}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Search Criteria "));
                      screen.type("ben");
                      screen.keys({key_f10});
                  },
                  [&] {
                      EXPECT_EQ(row(2).substr(0, 47), "Date: 01 Jan 24  10:00:00  | #2 of 5 in Area #1");
                      EXPECT_EQ(current_msg, 2);
                      EXPECT_EQ(row(0).substr(0, 7), "Fm: Ben");
                      screen.keys({key_ctrl_l});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 4) << "next match";
                      // Flips the direction and searches at once: from 4 back to 2. The flipped
                      // direction stays in search_criteria, which is why Ctrl-Down then finds
                      // nothing.
                      screen.keys({key_ctrl_f6});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 2) << "the other way";
                      EXPECT_TRUE(ticked(search_criteria.reverse));
                      screen.keys({key_ctrl_down});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Complete ")) << "still backwards: nothing before 2";
                      // The blank closes the box; without it the next search key would go to the
                      // box.
                      screen.keys({' ', key_ctrl_up});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Complete ")) << "Ctrl-Up searches backwards too";
                      screen.keys({' '});
                  },
                  [&] { EXPECT_EQ(current_msg, 2); }});
}

TEST_F(ReaderSearchKeys, ThreadKeysFollowTheReplies)
{
    read_from(1, {[&] { screen.keys({'f'}); },
                  [&] {
                      EXPECT_EQ(current_msg, 2);
                      EXPECT_EQ(thread_start, 1);
                      EXPECT_EQ(thread_with, "2:250/1 aaa");
                      EXPECT_EQ(screen.ch(79, 4), 0xD8) << "the walk marker";
                      screen.keys({'F'});
                  },
                  [&] {
                      // Message 2 has the MSGID bbb, which nothing answers; following that one
                      // would have ended the walk here instead of reaching message 4.
                      EXPECT_EQ(current_msg, 4) << "the walk follows the MSGID where it started";
                      screen.keys({'F'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" No Thread "));
                      screen.keys({' '});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 4);
                      // A walk that has got somewhere keeps its start when it runs out, so Alt-Q
                      // can still return to message 1.
                      EXPECT_EQ(thread_start, 1) << "the walk goes on from elsewhere";
                      screen.keys({144});  // Alt-Q: back to the start
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 1);
                      screen.keys({key_right, 'B'});  // message 2: the message it answers
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 1);
                      EXPECT_EQ(thread_with, "2:250/1 aaa");
                      screen.keys({17, key_ctrl_end, 176});  // Ctrl-Q; message 5; Alt-B by subject
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" No Thread "));
                      screen.keys({' '});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 5);
                      // Unlike the walk that ran out at message 4, one whose first step fails
                      // leaves no start behind.
                      EXPECT_EQ(thread_start, 0) << "nothing found from where the walk began";
                  }});
}

TEST_F(ReaderSearchKeys, CtrlFFollowsWhatItAnswersAndCtrlBTheReplies)
{
    // Message 2 answers 1, so going back lands there. Alt-Q then returns to 2, and Left goes to 1
    // for a walk the other way, which finds 2 again.
    read_from(2, {[&] { screen.keys({key_ctrl_f}); },
                  [&] {
                      EXPECT_EQ(current_msg, 1) << "Ctrl-F walks back as B does";
                      EXPECT_EQ(thread_with, "2:250/1 aaa");
                      screen.keys({144, key_left, key_ctrl_b});  // Alt-Q; message 1; a new walk
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 2) << "Ctrl-B walks forward as F does";
                      EXPECT_EQ(thread_with, "2:250/1 aaa");
                  }});
}

TEST_F(ReaderSearchKeys, CtrlYHidesTheSenderFromThenOn)
{
    read_from(2, {[&] { screen.keys({key_ctrl_y}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Make an asshole "));
                      screen.keys({key_f10});
                  },
                  [&] {
                      // The entry takes effect at once, even on the message being read: the reader
                      // leaves 2 for the next one not from Ben.
                      EXPECT_EQ(current_msg, 3) << "Ben's message is passed over";
                      EXPECT_EQ(dir.read("assholes.001").substr(0, 7), "Ben FN ");
                      screen.keys({key_right});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 5) << "and so is his next one";
                      // Skipping works backwards too: from 5 over 4 to 3.
                      screen.keys({key_left});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 3);
                      // With the list freed, the same Right that went from 3 to 5 before must now
                      // stop at 4.
                      screen.keys({key_f12, key_right});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 4) << "F12 freed the list";
                      EXPECT_TRUE(twit_list.empty());
                  }});
    EXPECT_FALSE(on_disk(1, 2).attr2 & attr2_deleted) << "no Kill, no deletion";
}

TEST_F(ReaderSearchKeys, AKillEntryDeletesWhatIsNotKept)
{
    TestMsg kept{"kept\r", "Ben", "All", "x"};
    // Message 3 is from Ben as well but carries the keep mark, so it is hidden like message 2 yet
    // must not be deleted.
    kept.attr2 = attr2_keep;
    store(1, {{"one\r", "Ann"}, {"two\r", "Ben"}, kept, {"four\r", "Dan"}});
    // Put straight into memory, without the dialog; the upper-case name must still match "Ben".
    twit_list = {{"BEN", twit_from | twit_kill, 0}};
    read_from(1, {[&] { screen.keys({key_right}); },
                  [&] {
                      // Both of Ben's messages are passed over, the kept one too; the mark guards
                      // against deletion, not against hiding.
                      EXPECT_EQ(current_msg, 4);
                      screen.keys({key_alt_y, key_left});
                  },
                  [&] { EXPECT_EQ(current_msg, 3) << "Alt-Y freed the list"; }});
    EXPECT_TRUE(on_disk(1, 2).attr2 & attr2_deleted);
    EXPECT_FALSE(on_disk(1, 3).attr2 & attr2_deleted) << "Keep protects it";
}

TEST_F(ReaderSearchKeys, AnAddressEntryHidesMessagesOfThatNode)
{
    TestMsg far{"far\r", "Far", "All", "x"};
    // The header names no zone, yet an entry for zone 2 has to match it; the user's own address in
    // the fixture is in zone 2.
    far.orig_zone = 0, far.orig_net = 250, far.orig_node = 9;
    store(1, {{"one\r"}, far, {"three\r"}});
    twit_list = {{"2:250/9.0@fidonet", twit_address, 0}};
    read_from(1, {[&] { screen.keys({key_right}); }, [&] { EXPECT_EQ(current_msg, 3); }});
}

TEST_F(ReaderSearchKeys, ScannerAndSubtopicKeys)
{
    read_from(3, {[&] { screen.keys({key_f2}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Scanner "));
                      screen.keys({key_f10});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Scanning Area#1 "));
                      // Leaving the scan with Esc must bring back the message it was started from,
                      // redrawn with its text.
                      screen.keys({key_esc});
                  },
                  [&] {
                      EXPECT_EQ(current_msg, 3) << "the same message again";
                      EXPECT_EQ(row(5), "chat");
                      screen.keys({key_alt_p});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Make a subtopic "));
                      EXPECT_TRUE(screen_shows("CHAT")) << "the message's subtopic";
                      screen.keys({key_down, 'X', key_f10});
                  },
                  [&] {
                      EXPECT_EQ(dir.read("subtopic.001"), "CHAT S\r\n");
                      screen.keys({'/', 'a'});
                  },
                  [&] {
                      // Seven Downs go from item 0 to item 7, the last of the area menu. That item
                      // has no key of its own, so the menu is the way to it.
                      for (int i = 0; i < 7; ++i)
                          screen.keys({key_down});
                      screen.keys({key_enter});  // " Free Subtopics "
                  },
                  [&] {
                      EXPECT_TRUE(subtopic_list.empty());
                      EXPECT_EQ(dir.read("subtopic.001"), "CHAT S\r\n") << "the file stays";
                  }});
}

TEST_F(ReaderSearchKeys, AssociatedFilesByTheFileAreaList)
{
    mkdir(dir.file("files").c_str(), 0755);
    // Seven characters, which is the size the file box must show below.
    dir.write("files/upload.zip", "1234567");
    // A line of the list gives a directory, a further field and an area name; LOCAL is the name of
    // area 1 in the fixture. The first line begins with a semicolon and must not disturb the
    // lookup.
    config.fl_search = dir.write("FLSEARCH.CTL", "; areas\r\n" + dir.path() + "/files x LOCAL\r\n");
    // The literal is split after \x01 because the A of ASSOC is itself a hex digit and would be
    // read as part of the escape. MSGID, REPLY and SUB begin with letters that are not, so they
    // need no split.
    store(1, {{"\x01" "ASSOC: upload.zip\rfile\r"}, {"\x01" "ASSOC: other.zip\rfile\r"}});
    read_from(1, {[&] { screen.keys({'V'}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Stats "));
                      EXPECT_TRUE(screen_shows("/files/upload.zip  7 bytes ")) << "the Linux name";
                      screen.keys({4});  // delete: the file too?
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Delete upload.zip? (y-N) "));
                      screen.keys({'y'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" upload.zip is dead. "));
                      EXPECT_FALSE(file_info(dir.file("files/upload.zip")).exists);
                      // Message 2 names other.zip, which was not created: the area is found in the
                      // list but the file is not.
                      screen.keys({key_right, 'V'});
                  },
                  [&] { EXPECT_TRUE(screen_shows(" Associated file not found ")); }});
    // The new list has no line for LOCAL, so the search fails one stage earlier and must say so
    // with a different message.
    config.fl_search = dir.write("FLSEARCH.CTL", dir.path() + "/files x ELSEWHERE\r\n");
    read_from(1, {[&] { screen.keys({'V'}); },
                  [&] { EXPECT_TRUE(screen_shows(" Associated File Area not found ")); }});
}

}  // namespace
