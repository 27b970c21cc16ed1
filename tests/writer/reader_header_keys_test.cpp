// The reader's ways into the header editor: F7 on the message on screen (which may page
// to another message), E and Ctrl-F7 for the attribute screen alone.
#include "reader/reader_fixture.h"

#include "reader/reader_hooks.h"
#include "ui/key_codes.h"
#include "writer/header_editor.h"

namespace {

// Drives the reader with scripted turns: a step checks what the keys of the step before have done,
// then types the keys that lead to the next. The writer's functions reach the reader through the
// global reader_hooks, so they are installed after the base set-up and taken out before the base
// tear-down, which keeps them from leaking into other tests. Results are read from three places:
// the rows on screen, the headers on disk, and the globals current_msg, current_area and
// last_read.
class ReaderHeaderKeys : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        writer_install_hooks();
    }
    void TearDown() override
    {
        reader_hooks = ReaderHooks();
        ReaderTest::TearDown();
    }
};

TEST_F(ReaderHeaderKeys, F7EditsAndPagesAndTheReaderFollows)
{
    store(1, {{"one\r", "Ann", "Bob", "First"}, {"two\r", "Cid", "Dan", "Second"}});
    read_from(1, {[&] { screen.keys({key_f7}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Header Editor "));
                      screen.keys({key_pgdn});
                  },
                  [&] {
                      // PgDn has moved the open editor from message 1 to message 2, so ESC must
                      // bring the reader back on 2, not on the message where F7 was pressed.
                      EXPECT_TRUE(screen.text(1, 21, 40).starts_with(" Message #2 of 2"));
                      screen.keys({key_esc});
                  },
                  [&] {
                      EXPECT_FALSE(screen_shows(" Message Header Editor "));
                      EXPECT_EQ(current_msg, 2);
                      EXPECT_TRUE(row(0).starts_with("Fm: Cid"));
                      screen.keys({'e'});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Attributes "));
                      screen.keys({' ', key_f10});
                  },
                  [&] {
                      // Space has flipped Private and F10 has stored it. Checking both headers
                      // shows that the change went to the message paged to and not to the one
                      // first opened.
                      EXPECT_TRUE(on_disk(1, 2).attr & attr_private);
                      EXPECT_FALSE(on_disk(1, 1).attr & attr_private);
                      EXPECT_EQ(screen.ch(13, 3), 'P') << "the reader shows the stored bits";
                      screen.keys({key_ctrl_f7});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Attributes "));
                      screen.keys({' ', key_f7});  // applied, not stored
                  },
                  [&] {
                      EXPECT_TRUE(on_disk(1, 2).attr & attr_private);
                      EXPECT_EQ(screen.ch(13, 3), 'P');
                  }});
}

TEST_F(ReaderHeaderKeys, F8InTheEditorTakesTheReaderToTheOtherArea)
{
    add_area(2, "OS2PROG", area_echo);
    store(2, {{"in two\r", "Two", "All", "Area two"}});
    store(1, {{"one\r", "Ann", "Bob", "First"}, {"two\r", "Cid", "Dan", "Second"}});
    // Slot 1 belongs to area 2. The value 7 lies beyond that area's single message, so a pointer
    // of 1 written on the way in would show at the end.
    last_read[1] = 7;
    read_from(2, {[&] { screen.keys({key_f7}); },
                  [&] { screen.keys({key_f8}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Area Selection "));
                      screen.keys({key_ctrl_y, '2', key_f10});
                  },
                  [&] {
                      EXPECT_TRUE(screen.text(1, 21, 40).starts_with(" Message #1 of 1"));
                      screen.keys({key_esc});
                  },
                  [&] {
                      EXPECT_EQ(current_area, 2);
                      EXPECT_TRUE(row(0).starts_with("Fm: Two"));
                      EXPECT_EQ(last_read[0], 2) << "the pointer of the area left";
                      screen.keys({'q'});
                  }});
    EXPECT_EQ(last_read[1], 7) << "the pointer of the new area stands";
}

}  // namespace
