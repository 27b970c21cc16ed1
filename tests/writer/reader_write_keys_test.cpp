// The reader's writing keys: a reply (R) and a new message (W) become the message on
// screen, F3 saves an edited copy (and marks the original only once the copy is stored),
// Alt-W imports a file, Alt-O edits the default origin,
// and every one of them is refused with the error sound while the writer is not there.
#include "writer/compose_fixture.h"

#include "reader/reader_hooks.h"
#include "writer/header_editor.h"

namespace {

// Each test starts out with one stored message in area 1 and the writer's hooks installed, so the
// first message a test saves becomes number 2.
class ReaderWriteKeys : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        writer_install_hooks();
        store(1, {{"First message.\r", "Ann Other", "Sysop Person", "Topic"}});
    }
    void TearDown() override
    {
        // reader_hooks is a global, so hooks left installed would carry over into whatever test
        // runs next in the same process.
        reader_hooks = ReaderHooks();
        ComposeTest::TearDown();
    }
};

TEST_F(ReaderWriteKeys, AReplyBecomesTheMessageOnScreen)
{
    // The steps follow the reply through its screens in order: R opens the quote box, F10 there
    // leads on to the header editor, F10 again to the pre-save menu, and S back to the reader.
    read_from(1, {[&] { screen.keys({'R'}); },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Quote String "));
                      EXPECT_TRUE(screen_shows(" AO> ")) << "the sender's initials";
                      screen.keys({key_f10});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Header Editor "));
                      screen.keys({key_f10});
                  },
                  press('S'),
                  [&] {
                      EXPECT_EQ(current_msg, 2);
                      EXPECT_TRUE(row(0).starts_with("Fm: Sysop Person")) << row(0);
                      EXPECT_TRUE(screen_shows(" AO> First message.")) << "the prefix keeps its blank";
                      EXPECT_TRUE(screen_shows("Hello there."));
                      screen.keys({key_esc});
                  }});
    EXPECT_EQ(field_string(on_disk(1, 2).subject), "Re: Topic");
}

TEST_F(ReaderWriteKeys, NewMessageEditedTextAndImport)
{
    dir.write("import.txt", "Imported text.\n");
    read_from(1, {press(key_f4), press(key_f10), press('S'),
                  [&] {
                      EXPECT_EQ(current_msg, 2);
                      EXPECT_TRUE(screen_shows("Hello there."));
                      screen.keys({key_alt_w});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Import message "));
                      screen.type("import.txt");
                      screen.keys({key_f10});
                  },
                  press(key_f10), press('S'),
                  [&] {
                      EXPECT_EQ(current_msg, 3);
                      EXPECT_TRUE(screen_shows("Imported text.")) << "the file's text, then the editor's";
                      screen.keys({key_f3});
                  },
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Header Editor "));
                      screen.keys({key_f10});
                  },
                  press('A'),
                  [&] {
                      EXPECT_EQ(current_msg, 3) << "nothing saved: the message edited is shown again";
                      screen.keys({key_esc});
                  }});
    EXPECT_EQ(msg_count, 3);
}

TEST_F(ReaderWriteKeys, F3MarksTheOriginalScannedOnlyOnceItsCopyIsStored)
{
    // The fixture's area 1 gives way to an echo area, and store() then replaces SetUp's message,
    // so the final count of 2 is this message and its copy.
    area_table.clear();
    add_area(1, "ECHO", area_echo);
    TestMsg m{"Unsent text.\r"};
    // A locally written echo message without attr2_scanned is still waiting to go out, the state
    // in which marking the original matters.
    m.attr = attr_local;
    m.attr2 = attr2_echo;
    store(1, {m});
    auto scanned = [&](uint16_t msg) { return (on_disk(1, msg).attr2 & attr2_scanned) != 0; };
    // F3 is pressed three times on the same message: left by ESC in the header editor, aborted in
    // the pre-save menu, then saved. Marking it scanned at either of the first two would hold it
    // back with no copy to replace it.
    read_from(1, {press(key_f3),
                  [&] {
                      EXPECT_TRUE(screen_shows(" Message Header Editor "));
                      screen.keys({key_esc});
                  },
                  [&] {
                      EXPECT_FALSE(scanned(1)) << "ESC in the header editor: the original still goes out";
                      screen.keys({key_f3});
                  },
                  press(key_f10), press('A'),
                  [&] {
                      EXPECT_FALSE(scanned(1)) << "Abort in the pre-save menu";
                      screen.keys({key_f3});
                  },
                  press(key_f10), press('S'), press(key_esc)});
    ASSERT_EQ(msg_count, 2);
    EXPECT_TRUE(scanned(1)) << "the stored copy goes out in its place";
    EXPECT_FALSE(scanned(2));
    // The text file is cut by the copy's own offset and length, so the search also proves that the
    // new header points at the right text.
    const MsgHeader copy = on_disk(1, 2);
    EXPECT_NE(dir.read("KTEXT.001").substr(copy.text_offset, copy.text_length).find("Unsent text."),
              std::string::npos);
}

TEST_F(ReaderWriteKeys, AltOEditsTheDefaultOrigin)
{
    read_from(1, {press(key_alt_o),
                  [&] {
                      EXPECT_TRUE(screen_shows(" Default Origin "));
                      // Ctrl-Y empties the field first; without it the old origin would mix with
                      // the typed word and the exact comparison below would fail.
                      screen.keys({key_ctrl_y});
                      screen.type("Changed");
                      screen.keys({key_f10});
                  },
                  press(key_esc)});
    EXPECT_EQ(config.default_origin, "Changed");
}

TEST_F(ReaderWriteKeys, WithoutTheWriterTheKeysOnlyBeep)
{
    // Default-constructed hooks undo the writer_install_hooks() call in SetUp, which is how the
    // reader looks with no writer.
    reader_hooks = ReaderHooks();
    // All six keys go in with one step because none of them may open a box; an opened dialog would
    // swallow the keys after it.
    read_from(1, {[&] { screen.keys({'R', 'W', key_alt_w, key_f3, key_alt_o, key_ctrl_r}); },
                  [&] {
                      EXPECT_EQ(current_msg, 1);
                      EXPECT_FALSE(screen_shows(" Quote String "));
                      screen.keys({key_esc});
                  }});
    EXPECT_EQ(msg_count, 1);
}

}  // namespace
