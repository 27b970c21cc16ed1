// The reader loop: moving between messages and areas, skips, saved positions, the status
// line and last-read pointers.
#include "reader_fixture.h"

#include "ui/key_codes.h"

namespace {

using ReaderLoop = ReaderTest;

// Makes n messages whose text carries their own 1-based number, so a row on the screen can be
// matched with current_msg. Sender, addressee and subject keep the defaults of TestMsg.
std::vector<TestMsg> numbered(int n)
{
    std::vector<TestMsg> msgs;
    for (int i = 1; i <= n; ++i)
        msgs.push_back({"Message " + std::to_string(i) + "\r"});
    return msgs;
}

TEST_F(ReaderLoop, RightOnTheLastMessageRollsOverLeftOnTheFirstRollsBack)
{
    store(1, numbered(3));
    read_from(3, {
                     [&] { screen.keys({key_right}); },
                     [&] {
                         EXPECT_EQ(current_msg, 1);
                         EXPECT_EQ(row(5), "Message 1");
                         // The notice tells a wrap from an ordinary move; on the way back it has
                         // to be replaced, not left beside the new one.
                         EXPECT_TRUE(screen_shows(" Rollover "));
                         screen.keys({key_left});
                     },
                     [&] {
                         EXPECT_EQ(current_msg, 3);
                         EXPECT_TRUE(screen_shows(" Rollback "));
                         EXPECT_FALSE(screen_shows(" Rollover "));
                     },
                 });
    // Pointers are stored at area number - 1. read_from set this one to 2, message 3 raised it to
    // 3, and showing message 1 afterwards did not lower it.
    EXPECT_EQ(last_read[0], 3) << "the highest message seen";
}

TEST_F(ReaderLoop, WithStopAtEndTheReaderEndsPastTheLastMessage)
{
    store(1, numbered(2));
    // The messages are one line long, so PgDn has no further page to show and moves on like Right;
    // on message 2 that ends the reader.
    read_from(1, {[&] { screen.keys({key_right}); }, [&] { screen.keys({key_pgdn}); }}, true);
    // The position has gone round to the first message although the reader ended, while the
    // pointer below keeps the highest message seen.
    EXPECT_EQ(current_msg, 1);
    EXPECT_EQ(last_read[0], 2);
    EXPECT_EQ(screen.dry_reads(), 0u) << "the reader ended without waiting for ESC";
}

TEST_F(ReaderLoop, KeysTypedAheadArriveButTheRepeatsOfAHeldKeyStop)
{
    store(1, numbered(5));
    // Typed all at once: PgDn held (its repeats come while message 2 is drawn), then Right.
    read_from(1, {[&] {
                      // Without pacing the keys are there at once instead of when the reader
                      // waits, which is what lets repeats pile up during drawing.
                      screen.paced(false);
                      screen.keys({key_pgdn, key_pgdn, key_pgdn, key_right});
                  },
                  [&] {
                      // The first PgDn goes from 1 to 2, the two repeats are dropped, and Right
                      // goes from 2 to 3.
                      EXPECT_EQ(current_msg, 3) << "PgDn stopped at message 2, Right went on from there";
                      // A key that moves on is taken before the page is drawn; the others
                      // wait for the command loop in their order.
                      screen.keys({key_right, key_right, key_ctrl_home, key_right});
                  },
                  [&] { EXPECT_EQ(current_msg, 2) << "5, then the first, then the second"; }});
}

TEST_F(ReaderLoop, StatusLineAndTheNewMark)
{
    store(1, numbered(5));
    // Sets the pointer by hand and calls reader_run directly, since read_from would overwrite it
    // with msg - 1. With the pointer at 2 the reader opens at 3, not at current_msg.
    last_read[0] = 2;
    current_msg = 1;
    take_turns([&] { reader_run(false, false); }, {[&] {
                   EXPECT_EQ(current_msg, 3) << "the first new message";
                   // Checks the first 61 columns; of the rest of the row, just the closing
                   // character in column 79 is looked at.
                   EXPECT_EQ(screen.text(24).substr(0, 61),
                             "< F1=help /=menu -- New @ #3     -- 5     msgs -- Area #1    ");
                   EXPECT_EQ(screen.ch(79, 24), '>');
                   EXPECT_EQ(screen.attr(0, 24), config.stat_back << 4 | config.stat_fore);
                   EXPECT_EQ(screen.text(13, 4, 2), "Nw");
                   screen.keys({key_ctrl_end});
               },
               [&] {
                   EXPECT_EQ(current_msg, 5);
                   // The line counts what was read before this message: the pointer stood at 3
                   // when message 5 was drawn, hence #4. Message 5 then raises it to 5, and the
                   // next step finds nothing new.
                   EXPECT_EQ(screen.text(24).substr(0, 61),
                             "< F1=help /=menu -- New @ #4     -- 5     msgs -- Area #1    ");
                   screen.keys({key_ctrl_home});
               },
               [&] {
                   EXPECT_EQ(current_msg, 1);
                   EXPECT_EQ(screen.text(24).substr(0, 61),
                             "< F1=help /=menu -- No New msgs  -- 5     msgs -- Area #1    ");
               }});
    EXPECT_EQ(last_read[0], 5);
}

TEST_F(ReaderLoop, DeletedMessagesAreSkippedAndAllDeletedAsks)
{
    config.skip_deleted = 1;
    std::vector<TestMsg> msgs = numbered(4);
    // Index 1 is message 2, so Right goes from 1 to 3 and Left from 3 to 1.
    msgs[1].attr2 = attr2_deleted;
    store(1, msgs);
    read_from(1, {[&] { screen.keys({key_right}); },
                  [&] {
                      EXPECT_EQ(current_msg, 3);
                      screen.keys({key_left});
                  },
                  [&] { EXPECT_EQ(current_msg, 1); }});

    for (TestMsg& m : msgs)
        m.attr2 = attr2_deleted;
    store(1, msgs);
    current_msg = 1;
    take_turns([&] { reader_run(false, false); },
               {[&] {
                    EXPECT_TRUE(screen_shows(" No undeleted messages this area--View deleted? (y/N) "));
                    screen.keys({'y'});
                },
                [&] {
                    // Answering Y switches the skipping off in config itself, so it has to be set
                    // again before the second run.
                    EXPECT_EQ(config.skip_deleted, 0);
                    EXPECT_EQ(screen.text(3, 4, 1), "D");
                }});
    config.skip_deleted = 1;
    // The counter runs on from the earlier runs, so the check compares it with its value from
    // before this one.
    const unsigned dry = screen.dry_reads();
    take_turns([&] { reader_run(false, false); }, {[&] { screen.keys({'n'}); }});
    EXPECT_EQ(screen.dry_reads(), dry) << "any answer but Y leaves the reader";
}

TEST_F(ReaderLoop, SavedPositions)
{
    store(1, numbered(50));
    // Saves message 40 in slot 3, then moves away, so that a later return to 40 can come only from
    // the slot.
    read_from(40, {[&] { screen.keys({250, key_ctrl_home}); },  // Alt-3
                   [&] {
                       EXPECT_EQ(current_msg, 1);
                       screen.keys({'5'});
                   },
                   [&] {
                       EXPECT_EQ(current_msg, 1) << "slot 5 is empty";
                       screen.keys({'3'});
                   },
                   [&] {
                       EXPECT_EQ(current_msg, 40);
                       EXPECT_EQ(row(5), "Message 40");
                   }});
}

TEST_F(ReaderLoop, AreasInTableOrderWrapAndPassEmptyOnes)
{
    // The table order is 1, 7, 9, 3, which differs from the number order, so the moves show which
    // of the two ',' and '.' follow. Area 9 gets no messages stored.
    add_area(7, "SEVEN", 0);
    add_area(9, "EMPTY", 0);
    add_area(3, "THREE", 0);
    store(1, numbered(2));
    store(7, numbered(4));
    store(3, numbered(6));
    last_read[2] = 1;  // area 3
    read_from(1, {
                     [&] { screen.keys({','}); },
                     [&] {
                         EXPECT_EQ(current_area, 3) << "before the first: the last area of the table";
                         EXPECT_EQ(current_msg, 2) << "after its last-read pointer";
                         EXPECT_EQ(msg_count, 6);
                         EXPECT_EQ(current_area_rec->name, "THREE");
                         screen.keys({','});
                     },
                     [&] {
                         EXPECT_EQ(current_area, 7);
                         EXPECT_EQ(current_msg, 1) << "nothing read here yet: the first message";
                         // Leaving at message 2 moved the pointer from 1 to 2, which is why coming
                         // back to area 3 below opens message 3.
                         EXPECT_EQ(last_read[2], 2) << "the old area's pointer is set when it is left";
                         screen.keys({'.'});
                     },
                     [&] {
                         EXPECT_EQ(current_area, 3) << "the empty area 9 is passed over";
                         EXPECT_EQ(current_msg, 3);
                         screen.keys({'.'});
                     },
                     [&] { EXPECT_EQ(current_area, 1) << "after the last: the first"; },
                 });
    EXPECT_EQ(last_read[2], 3);
}

TEST_F(ReaderLoop, AreasByNumberWrapAroundAt4095)
{
    // Areas 4095 and 5 have messages but no record in the area table: '<' and '>' go by number and
    // must find them all the same.
    store(1, numbered(2));
    store(4095, numbered(3));
    store(5, numbered(1));
    read_from(1, {
                     [&] { screen.keys({'<'}); },
                     [&] {
                         EXPECT_EQ(current_area, 4095) << "below area 1 comes 4095";
                         EXPECT_EQ(current_area_rec->name, "Unknown") << "no record: the placeholder";
                         screen.keys({'>'});
                     },
                     [&] {
                         EXPECT_EQ(current_area, 1);
                         // Areas 2, 3 and 4 have no messages, so the search goes on to 5.
                         screen.keys({'>'});
                     },
                     [&] {
                         EXPECT_EQ(current_area, 5);
                         EXPECT_FALSE(screen_shows("Scanning ")) << "the scan box is gone";
                     },
                 });
}

TEST_F(ReaderLoop, PersonalModeStaysInTheAreaAndKeepsThePointers)
{
    // Messages 2 and 4 are addressed to the two aliases in other letter case, so the match must
    // ignore case. The reader starts on 2, passes over 3 and shows 4.
    std::vector<TestMsg> msgs = numbered(4);
    msgs[1].to = "sysop person";
    msgs[3].to = "ALTER EGO";
    store(1, msgs);
    // Gives '.' a non-empty area to go to, so that staying in area 1 proves the key is held back.
    add_area(2, "TWO", 0);
    store(2, numbered(1));
    current_msg = 2;
    take_turns([&] { reader_run(true, true); }, {[&] { screen.keys({key_right}); },
                                                  [&] {
                                                      EXPECT_EQ(current_msg, 4);
                                                      screen.keys({'.'});
                                                  },
                                                  [&] {
                                                      EXPECT_EQ(current_area, 1) << "no area change";
                                                      // Past the last personal message the reader ends, as
                                                      // stop_at_end is set.
                                                      screen.keys({key_right});
                                                  }});
    // Stays at 0 although messages 2 and 4 were shown; the read mark is written to the message
    // base all the same, as the headers read back from disk show.
    EXPECT_EQ(last_read[0], 0);
    EXPECT_TRUE(on_disk(1, 2).attr & attr_read) << "a personal message is marked read";
    EXPECT_FALSE(on_disk(1, 1).attr & attr_read);
}

TEST_F(ReaderLoop, ColourKeysCycle)
{
    store(1, numbered(1));
    config.text_back = 2;
    config.text_fore = 14;
    read_from(1, {[&] {
                      // There are eight background colours: from 2 the presses go up to 7, then 0,
                      // 1 and back to 2.
                      for (int i = 0; i < 8; ++i)
                          screen.keys({223});  // Ctrl-F2
                  },
                  [&] {
                      EXPECT_EQ(config.text_back, 2) << "eight presses bring the background back";
                      screen.keys({222, 222});  // Ctrl-F1
                  },
                  [&] {
                      EXPECT_EQ(config.text_fore, 0) << "after 15 back to 0";
                      // Background 2 in the high four bits and foreground 0 in the low ones give
                      // 0x20, so the text was repainted in the new colour.
                      EXPECT_EQ(screen.attr(0, 5), 0x20);
                  }});
}

}  // namespace
