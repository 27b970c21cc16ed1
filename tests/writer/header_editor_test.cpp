// The message header editor and its attribute screen on the headless screen: paging, the
// labels, the field checks, the warnings, the lookups and what goes back to the base.
#include "reader/reader_fixture.h"

#include "base/kdata_file_name.h"
#include "base/range_lock.h"
#include "nodelist/nodelist.h"
#include "platform/clock.h"
#include "reader/reader_state.h"
#include "ui/key_codes.h"
#include "writer/header_editor.h"

#include <cstring>

namespace {

// Drives header_editor in its modes and compares what the window shows, what current_header holds
// and what the area's header file holds. A test stores messages or fills current_header, then
// gives edit a list of steps; one step sends keys and a later one checks their effect once they
// are used up. The modes differ in where the header goes: stored mode writes the base itself,
// change mode reads the base but leaves saving to the caller, and new mode works on
// current_header. Area, user and nodelist settings are globals, so they have to be set before the
// editor starts.
class HeaderEditor : public ReaderTest {
protected:
    void SetUp() override
    {
        // The base class goes first; the lines after it then set what the tests here count on,
        // whatever it left in these globals: no nodelist loaded, the nodelist check on and no
        // domain.
        ReaderTest::SetUp();
        nodelist_index.clear();
        config.check_nodelist = true;
        orig_domain.clear();
    }

    // Changes one record of the area's header file as another program would.
    void patch(uint16_t area, uint16_t msg, const std::function<void(MsgHeader&)>& change)
    {
        std::string d = dir.read("KDATA." + hex3(area));
        // Records have a fixed size and messages count from 1, so message 3 starts at 2 *
        // msg_header_size. msg must be at least 1: 0 would wrap round in the unsigned subtraction
        // and point far outside d.
        auto* record = reinterpret_cast<unsigned char*>(d.data()) + (msg - 1u) * msg_header_size;
        MsgHeader h;
        msg_header_decode(record, h);
        change(h);
        msg_header_encode(h, record);
        dir.write("KDATA." + hex3(area), d);
    }

    // Returns the key header_editor ended with. Some tests finish with a step that sends no
    // leaving key, as LaterLabelsCoverEarlierOnes does, so ending the editor after the last step
    // is left to take_turns.
    int edit(int mode, std::vector<std::function<void()>> steps)
    {
        int result = -1;
        take_turns([&] { result = header_editor(mode); }, std::move(steps));
        return result;
    }

    // The editor's window starts at the screen's top-left corner at 80x25; its interior
    // is one cell in.
    std::string field_text(int x, int y, int n) const { return screen.text(x + 1, y + 1, n); }
};

TEST_F(HeaderEditor, EmptyAreaReturnsEscWithoutAWindow)
{
    // With no message there is nothing to wait for, so header_editor is called directly, without
    // steps. Comparing all screen cells before and after shows that no window was left behind.
    msg_count = 0;
    const auto before = screen.cells();
    EXPECT_EQ(header_editor(header_edit_stored), key_esc);
    EXPECT_TRUE(screen.cells() == before);
}

TEST_F(HeaderEditor, PagesRoundTheAreaAndShowsTheHeader)
{
    // Three messages are the least that tell wrapping round from stepping back: PgDn on 3 must
    // give 1 and PgUp on 1 must give 3, not 2.
    store(1, {{"one\r", "Ann", "Bob", "First"}, {"two\r", "Cid", "Dan", "Second"}, {"three\r", "Eve", "Fay", "Third"}});
    current_msg = 3;
    edit(header_edit_stored,
         {[&] {
              EXPECT_EQ(field_text(26, 2, 3), "Eve");
              EXPECT_TRUE(screen.text(1, 21, 40).starts_with(" Message #3 of 3--PageUp/Dn to move"));
              // The text "three\r" has six characters; the size shown is one more.
              EXPECT_EQ(field_text(1, 17, 21), "Message text: 7 bytes");
              screen.keys({key_pgdn});
          },
          [&] {
              EXPECT_EQ(current_msg, 1);
              EXPECT_EQ(field_text(26, 2, 3), "Ann");
              screen.keys({key_pgup});
          },
          [&] {
              EXPECT_EQ(current_msg, 3);
              screen.keys({key_ctrl_home});
          },
          [&] {
              EXPECT_EQ(field_text(3, 5, 5), "First");
              screen.keys({key_esc});
          }});
    // The message paged to stays current after ESC, so the caller goes on from message 1 and not
    // from the 3 it started with.
    EXPECT_EQ(current_msg, 1);
}

TEST_F(HeaderEditor, LaterLabelsCoverEarlierOnes)
{
    TestMsg m{"text\r"};
    m.attr = attr_private | attr_local;
    // Net and deleted are set together because their labels share a place. "Netmail." is drawn
    // first and "Del." then covers its first four letters, which leaves "Del.ail.".
    m.attr2 = attr2_net | attr2_deleted | attr2_keep;
    store(1, {m});
    current_msg = 1;
    edit(header_edit_stored, {[&] {
             EXPECT_EQ(field_text(1, 0, 8), "Private.");
             EXPECT_EQ(field_text(1, 18, 8), "Del.ail.") << "Del. over the start of Netmail.";
             EXPECT_EQ(field_text(20, 18, 6), "Local.");
             EXPECT_EQ(field_text(52, 1, 5), "Keep.");
             EXPECT_EQ(field_text(1, 19, 12), "Std->[P-----");
         }});
}

TEST_F(HeaderEditor, F10WritesOnlyWhatTheUserChanged)
{
    store(1, {{"text\r", "Joe Sender", "All", "Topic"}});
    current_msg = 1;
    // The steps put a change by another program between loading and saving. The editor has loaded
    // the record with the old count before patch runs, so writing back its whole copy on F10 would
    // undo both the count and the Sent mark. The expected result is a merge: To from the user,
    // everything else from the file.
    edit(header_edit_stored,
         {[&] {
              screen.keys({key_down, key_ctrl_y});
              screen.type("Jane Doe");
          },
          [&] {
              // Meanwhile the board counts a reading and marks the message Sent.
              patch(1, 1, [](MsgHeader& h) {
                  h.times_read = 5;
                  h.attr |= attr_sent;
              });
              screen.keys({key_f10});
          },
          [&] {
              const MsgHeader h = on_disk(1, 1);
              EXPECT_STREQ(h.to.data(), "Jane Doe");
              EXPECT_STREQ(h.from.data(), "Joe Sender");
              EXPECT_EQ(h.times_read, 5) << "a field the user left alone keeps the file's value";
              EXPECT_TRUE(h.attr & attr_sent);
              EXPECT_EQ(field_text(26, 7, 1), "5") << "the editor shows the record as written";
              screen.keys({key_esc});
          }});
    // After F10 the global header has the new name too, so code that goes on using current_header
    // agrees with the file.
    EXPECT_STREQ(current_header.to.data(), "Jane Doe");
}

TEST_F(HeaderEditor, ChangeModeReadsTheBaseAndHandsTheHeaderBack)
{
    store(1, {{"text\r", "Joe Sender", "All", "Topic"}});
    current_msg = 1;
    // The global header is emptied so that "Joe Sender" in the window can only have come from the
    // base.
    current_header = MsgHeader{};
    auto retype_to = [&] {
        EXPECT_TRUE(screen.text(1, 21, 40).starts_with(" Prepare new message header"));
        EXPECT_EQ(field_text(26, 2, 10), "Joe Sender");
        screen.keys({key_down, key_ctrl_y});
        screen.type("Jane Doe");
    };
    // Even after ESC current_header is not empty: it holds the "All" read from the base, and the
    // name typed over it is dropped.
    EXPECT_EQ(edit(header_change, {retype_to, [&] { screen.keys({key_esc}); }}), key_esc);
    EXPECT_STREQ(current_header.to.data(), "All") << "ESC copies nothing back";
    // PgDn gets a step of its own. If it moved to another message or dropped the typing, F10 would
    // not hand back "Jane Doe".
    EXPECT_EQ(edit(header_change, {retype_to, [&] { screen.keys({key_pgdn}); }, [&] { screen.keys({key_f10}); }}),
              key_f10);
    EXPECT_STREQ(current_header.to.data(), "Jane Doe") << "PgDn only beeps outside mode 0";
    EXPECT_STREQ(on_disk(1, 1).to.data(), "All") << "the caller saves it";
}

TEST_F(HeaderEditor, AFailedWriteKeepsTheEditsAndTheHeader)
{
    store(1, {{"text\r", "Joe Sender", "All", "Topic"}});
    current_msg = 1;
    // Both objects live outside the steps, so the lock lasts beyond the step that takes it and
    // still holds while the editor tries to write. lock is declared last and therefore destroyed
    // before the file it belongs to.
    File other;
    RangeLock lock;
    edit(header_edit_stored,
         {[&] {
              // deny_none lets the editor open the same file; what stops it is the lock on the
              // first msg_header_size bytes, the record of message 1. A failing ASSERT here leaves
              // this lambda alone, so the keys below are not sent but the test runs on.
              ASSERT_EQ(other.open(dir.file("KDATA.001"), FileAccess::read_write, FileShare::deny_none), 0);
              ASSERT_EQ(lock.acquire(other, 0, msg_header_size, {}), 0);
              screen.keys({key_down, key_ctrl_y});
              screen.type("Jane Doe");
              screen.keys({key_f10});
          },
          [&] {
              EXPECT_TRUE(screen_shows(" Got tired of waiting... "));
              screen.keys({key_esc});  // the key the failure waits for
          },
          [&] {
              EXPECT_EQ(field_text(26, 3, 8), "Jane Doe") << "the typing is still there";
              // current_header must still match the file after the failure; taking over the new
              // name before the write had succeeded would make the two differ.
              EXPECT_STREQ(current_header.to.data(), "All");
              screen.keys({key_esc});
          }});
    EXPECT_STREQ(on_disk(1, 1).to.data(), "All");
}

TEST_F(HeaderEditor, NumbersThatDoNotFitSixteenBitsAreRefused)
{
    store(1, {{"text\r"}});
    current_msg = 1;
    edit(header_edit_stored,
         {[&] {
              // Down to the destination net field, and 70000 in it.
              screen.keys({key_down, key_down, key_down, key_down, key_down, key_down, key_ctrl_y});
              // Cut to sixteen bits, 70000 would become 70000 - 65536 = 4464, a valid but wrong
              // net. The refusal comes without a further key, and the largest value that fits,
              // 65535, is then accepted and saved.
              screen.type("70000");
          },
          [&] {
              EXPECT_TRUE(screen_shows(" Destination net #: 0 to 65535 "));
              screen.keys({key_ctrl_y});
              screen.type("65535");
          },
          [&] { screen.keys({key_f10}); },
          [&] { screen.keys({key_esc}); }});
    EXPECT_EQ(on_disk(1, 1).dest_net, 65535);
}

TEST_F(HeaderEditor, WarningsInformButNeverRefuse)
{
    add_area(2, "ECHO", area_echo);
    current_area = 2;
    current_area_rec = area_record_find(2);
    current_header = MsgHeader{};
    // The names differ in case, so the From = To warning shows that they are compared without
    // regard to it. The same names also bring the Sysop warning in this echo area.
    std::strcpy(current_header.from.data(), "Sysop");
    std::strcpy(current_header.to.data(), "sysop");
    std::strcpy(current_header.subject.data(), "Hi");
    std::strcpy(current_header.date.data(), "01 Jan 24  10:00:00");
    uint64_t after_key = 0;
    const int result = edit(header_new,
                            {[&] { screen.keys({key_f10}); },
                             [&] {
                                 EXPECT_TRUE(screen_shows(" From = To "));
                                 // The time is taken just before the key that ends the first box.
                                 // The half second measured after the editor returns therefore
                                 // belongs to the second warning, which goes away without a key.
                                 after_key = clock_now_ms();
                                 screen.keys({' '});
                             }});
    EXPECT_EQ(result, key_f10);
    EXPECT_GE(clock_now_ms() - after_key, 500u) << "then the Sysop warning for half a second";
    EXPECT_EQ(orig_domain, "fidonet") << "an empty domain becomes the current address's";
}

TEST_F(HeaderEditor, MisaddressedNetmailWaitsOnlyForTheSamePoint)
{
    add_area(2, "NET", area_net);
    current_area = 2;
    current_area_rec = area_record_find(2);
    auto header = [](uint16_t dest_point) {
        MsgHeader h;
        std::strcpy(h.from.data(), "Me");
        std::strcpy(h.to.data(), "You");
        std::strcpy(h.subject.data(), "Hi");
        std::strcpy(h.date.data(), "01 Jan 24  10:00:00");
        h.attr2 = attr2_net;
        // Zone, net and node are the same on both sides, which leaves the point to decide.
        // Destination point 7 differs from origin point 0 and F10 ends the editor at once; with
        // point 0 both addresses are 2:250/1 and the warning waits for a key.
        h.dest_zone = h.orig_zone = 2, h.dest_net = h.orig_net = 250, h.dest_node = h.orig_node = 1;
        h.orig_point = 0, h.dest_point = dest_point;
        return h;
    };
    current_header = header(7);
    EXPECT_EQ(edit(header_new, {[&] { screen.keys({key_f10}); }}), key_f10);
    current_header = header(0);
    EXPECT_EQ(edit(header_new, {[&] { screen.keys({key_f10}); },
                                [&] {
                                    EXPECT_TRUE(screen_shows(" Possibly misaddressed "));
                                    screen.keys({' '});
                                }}),
              key_f10);
}

TEST_F(HeaderEditor, NodelistCheckOfTheDestinationNode)
{
    store(1, {{"text\r"}});
    current_msg = 1;
    // Six times Down leads from the first field to the destination net, a seventh to the node, and
    // the eighth leaves the node field, which is what starts the check.
    const std::vector<int> to_dest_node(8, key_down);
    // Without NOCHECK, leaving the node field asks the nodelist; there is none.
    edit(header_edit_stored, {[&] {
                                  for (int k : to_dest_node)
                                      screen.keys({k});
                              },
                              [&] {
                                  EXPECT_TRUE(screen_shows(" No nodelist available. "));
                                  screen.keys({key_esc});
                              }});
    // With NOCHECK a filled field is left alone; an empty one is still checked.
    config.check_nodelist = false;
    edit(header_edit_stored, {[&] {
                                  for (int k : to_dest_node)
                                      screen.keys({k});
                              },
                              [&] {
                                  EXPECT_FALSE(screen_shows(" No nodelist available. "));
                                  screen.keys({key_up, key_ctrl_y, key_down});
                              },
                              [&] {
                                  EXPECT_TRUE(screen_shows(" No nodelist available. "));
                                  screen.keys({key_esc});
                              }});
}

TEST_F(HeaderEditor, NameNotInTheUserListLeavesTheFields)
{
    add_area(2, "NET", area_net);
    current_area = 2;
    current_area_rec = area_record_find(2);
    config.nodelist_dir = dir.path() + "/";
    // The list has the last name first, "Smith, John", while the header field holds "John Smith";
    // the second search succeeds only if the two orders are matched.
    dir.write("FIDOUSER.LST", "Smith, John                            2:250/17\r\n");
    store(2, {{"text\r", "Me", "Nobody Known", "Hi"}});
    current_msg = 1;
    uint64_t before = 0;
    edit(header_edit_stored, {[&] {
                                  before = clock_now_ms();
                                  screen.keys({key_down, key_f1});
                              },
                              [&] {
                                  // No key is sent for the box. This step runs when the editor
                                  // waits again, so the box has come and gone by then, and the
                                  // node still shows 0 because the failed search filled in
                                  // nothing.
                                  EXPECT_GE(clock_now_ms() - before, 1000u) << "the box stays for a second";
                                  EXPECT_FALSE(screen_shows(" Unsuccessful search "));
                                  EXPECT_EQ(field_text(26, 10, 1), "0");
                                  screen.keys({key_ctrl_y});
                                  screen.type("John Smith");
                                  screen.keys({key_left, key_f1});
                              },
                              [&] {
                                  // The trailing blanks are compared as well, so digits left over
                                  // from a longer number would be noticed.
                                  EXPECT_EQ(field_text(26, 8, 5), "2    ");
                                  EXPECT_EQ(field_text(26, 9, 5), "250  ");
                                  EXPECT_EQ(field_text(26, 10, 5), "17   ");
                                  screen.keys({key_esc});
                              }});
}

TEST_F(HeaderEditor, AttributeScreenOfANewHeaderAppliesOnlyWithF7)
{
    current_header = MsgHeader{};
    std::strcpy(current_header.from.data(), "Me");
    std::strcpy(current_header.to.data(), "You");
    std::strcpy(current_header.subject.data(), "Hi");
    std::strcpy(current_header.date.data(), "01 Jan 24  10:00:00");
    // Space falls on Private because the attribute screen opens with the cursor there. The second
    // visit also proves that ESC discarded the first change: had Private stayed on, the second
    // Space would have turned it off.
    const int result = edit(header_new, {[&] { screen.keys({key_f7}); },
                                         [&] {
                                             EXPECT_TRUE(screen_shows(" Message Attributes "));
                                             EXPECT_TRUE(screen_shows(" ESC F7=keep "));
                                             screen.keys({' ', key_f10});  // Private on; F10 beeps
                                         },
                                         [&] {
                                             EXPECT_TRUE(screen_shows(" Message Attributes "));
                                             screen.keys({key_esc});
                                         },
                                         [&] {
                                             EXPECT_FALSE(current_header.attr & attr_private) << "ESC discards";
                                             screen.keys({key_f7});
                                         },
                                         [&] { screen.keys({' ', key_f7}); },
                                         [&] {
                                             // The bit is checked while the header editor is still
                                             // open: F7 applies it to current_header at once,
                                             // without waiting for F10.
                                             EXPECT_TRUE(current_header.attr & attr_private);
                                             EXPECT_EQ(field_text(1, 0, 8), "Private.");
                                             screen.keys({key_f10});
                                         }});
    EXPECT_EQ(result, key_f10);
    EXPECT_TRUE(current_header.attr & attr_private);
}

TEST_F(HeaderEditor, OnlyMaintainersChangeTheBoardsBookkeepingBits)
{
    store(1, {{"text\r"}});
    // Twenty-four times Down reaches Treated. One more Down lands on Packed for a maintainer and
    // on Tagged for others, so the same keys set a different bit depending on the user name.
    std::vector<int> to_treated(24, key_down);
    for (const bool maintainer : {false, true}) {
        current_user_name = maintainer ? "penmark maintainer" : "Sysop Person";
        current_msg = 1;
        msg_read_header();
        // In this mode F10 saves the attributes to the base, whereas on the attribute screen of a
        // new header it only beeps.
        edit(header_attributes_only, {[&] {
                                          EXPECT_TRUE(screen_shows(" ESC=quit  F10=save"));
                                          for (int k : to_treated)
                                              screen.keys({k});
                                          screen.keys({key_down, ' ', key_f10});
                                      }});
        const MsgHeader h = on_disk(1, 1);
        if (maintainer)
            EXPECT_TRUE(h.attr2 & attr2_packed);
        else
            EXPECT_EQ(h.attr2, attr2_tagged) << "Down from Treated passes over Packed .. Reserved";
        // Clears the bit just set, so that the second pass starts from the same record as the
        // first.
        patch(1, 1, [](MsgHeader& h) { h.attr2 = 0; });
    }
}

}  // namespace
