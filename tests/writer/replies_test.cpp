// Carbon copies, bomb runs, return receipts and Move/Forward/CC on the headless screen:
// what the base holds afterwards, header by header and text by text.
#include "writer/compose_fixture.h"

#include "nodelist/nodelist.h"
#include "reader/reader_hooks.h"
#include "writer/header_editor.h"
#include "writer/replies.h"

#include <set>

namespace {

// The nodelist check is off and nodelist_index empty at the start, so a bomb test has to fill in
// the nets it needs. The index and the hooks are globals, hence TearDown resets them before
// handing over to the base class.
class Replies : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        config.check_nodelist = false;
        nodelist_index.clear();
        writer_install_hooks();
    }
    void TearDown() override
    {
        reader_hooks = ReaderHooks();
        nodelist_index.clear();
        ComposeTest::TearDown();
    }
    // Counts headers from the size of the area's KDATA file, whose name ends in three hex digits
    // (area 1 is KDATA.001), so it doesn't depend on msg_count or on the area being current.
    size_t headers(uint16_t area) const { return dir.read("KDATA." + hex3(area)).size() / msg_header_size; }
    // Waits out a box: the next key typed answers it.
    std::function<void()> answer(const char* shown, int key)
    {
        // The lambda keeps the pointer and not a copy of the text, so shown has to outlive the
        // step; the callers pass string literals.
        return [this, shown, key] {
            EXPECT_TRUE(screen_shows(shown)) << shown;
            screen.keys({key});
        };
    }
};

// A kludge line runs from \x01 through its CR and is removed with it, so two in a row vanish
// without leaving a blank line. A text of nothing but kludges becomes empty, a case that
// Move/Forward/CC refuses to store.
TEST(ReplyTexts, KludgeLinesAreStripped)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"\x01MSGID: 1:2/3 1\r\x01PID: x\rHello\r", "Hello\r"},
        {"Hello\r\x01PATH: 1/2\rWorld\r", "Hello\rWorld\r"},
        {"Hello\r\x01PATH: 1/2", "Hello\r\x01PATH: 1/2"},  // a last kludge without its CR stays
        {"\x01ONLY", "\x01ONLY"},
        {"\x01MSGID: x\r", ""},
    };
    for (Case c : cases) {
        strip_kludge_lines(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

// The cut takes the last origin line, a tear line directly above it and everything after it, plus
// the line end before them, with CR or LF endings alike. An earlier quoted origin line stays, and
// a text with no origin line comes back untouched, final CR included. The hyphens in the samples
// must not be taken for a tear line.
TEST(ReplyTexts, OldTrailerIsCutAtTheLastOriginLine)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Hi\rwell-known fact\r--- Tear 1\r * Origin: Here (1:2/3)\rSEEN-BY: 1/2\r", "Hi\rwell-known fact"},
        {"Hi\rwell-known fact\r * Origin: Here (1:2/3)\r", "Hi\rwell-known fact"},
        {"Quoted:\r * Origin: old one\rMore\r--- \r * Origin: Here\r", "Quoted:\r * Origin: old one\rMore"},
        {"Hi\n--- x\n * Origin: Here\n", "Hi"},
        {"No trailer at all - really\r", "No trailer at all - really\r"},
    };
    for (Case c : cases) {
        cut_old_trailer(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST_F(Replies, BombRunWritesOneHeaderPerNodeSharingOneText)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    // A node_zone_start entry opens a zone and the entries after it are {node, net}. Net 250
    // appears in both zones, with nodes 0 and 1 in zone 1 and 0 to 4 in zone 2; the run to 2:250
    // must take the latter five and leave nets 249 and 251 alone.
    nodelist_index = {{node_zone_start, 1}, {0, 250}, {1, 250}, {node_zone_start, 2}, {0, 249}, {0, 250},
                      {1, 250},             {2, 250}, {3, 250}, {4, 250},             {0, 251}, {1, 251}};
    post({answer(" Possibly misaddressed ", ' '),
          [&] {
              EXPECT_TRUE(screen_shows(" Bomb "));
              screen.keys({'B'});
          },
          [&] {
              EXPECT_TRUE(screen_shows(" Bomb Run "));
              screen.keys({key_f10});  // the net of the user's own address, 2:250
          }});
    ASSERT_EQ(headers(1), 5u);
    const MsgHeader first = on_disk(1, 1);
    // Message n goes to node n - 1 because net 250 is listed from node 0 up. All five headers
    // point at the same text, which works as long as the run stays in the user's own zone and
    // needs no INTL line.
    for (uint16_t n = 1; n <= 5; ++n) {
        const MsgHeader h = on_disk(1, n);
        EXPECT_EQ(h.dest_zone, 2);
        EXPECT_EQ(h.dest_net, 250);
        EXPECT_EQ(h.dest_node, n - 1);
        EXPECT_EQ(h.text_offset, first.text_offset);
        EXPECT_EQ(h.text_length, first.text_length);
    }
    EXPECT_EQ(stored(1, 1).find("MSGTO"), std::string::npos);
    EXPECT_EQ(msg_count, 5);
}

TEST_F(Replies, BombDialogRefusesANetNotInTheNodelistAndSaveStoresNothingForIt)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    // Zone 2 is listed but its net 250, which the dialog offers by default, is not, so F10 brings
    // the refusal; ESC then leaves the dialog and A aborts the save.
    nodelist_index = {{node_zone_start, 2}, {0, 251}};
    post({answer(" Possibly misaddressed ", ' '), press('B'), press(key_f10), answer(" Unknown net--can't bomb ", ' '), press(key_esc),
          press('A')});
    EXPECT_FALSE(file_info("KDATA.001").exists);

    // The net left the nodelist between the dialog and the save.
    dir.write("MSGTMP", "Hello\r");
    current_header = MsgHeader{};
    ComposeState state;
    state.name = "MSGTMP";
    state.bomb = BombTarget{2, 251};
    nodelist_index.clear();
    take_turns([&] { save_message(state); },
               {answer(" Lost it in the sun... ", ' '), answer("not saved", ' ')});
    // Neither file may appear: a text written before the net was looked up would be left without a
    // header.
    EXPECT_FALSE(file_info("KDATA.001").exists);
    EXPECT_FALSE(file_info("KTEXT.001").exists);
}

// The third carbon is given no name and adds nothing, so the save makes three headers: the
// addressee's and two carbons in the order entered.
TEST_F(Replies, CarbonCopiesInALocalAreaGetAHeaderEach)
{
    post({press('C'),
          [&] {
              EXPECT_TRUE(screen_shows(" Who gets this carbon? "));
              EXPECT_FALSE(screen_shows("Zone:")) << "only the name outside netmail";
              screen.type("Bob Carbon");
              screen.keys({key_f10});
          },
          press('C'),
          [&] {
              screen.type("Ann Other");
              screen.keys({key_f10});
          },
          press('C'), press(key_f10),  // an empty name cancels
          [&] {
              EXPECT_TRUE(screen_shows(" Carbons "));
              EXPECT_TRUE(screen_shows(" Ann Other"));
              screen.keys({'S'});
          }});
    ASSERT_EQ(headers(1), 3u);
    EXPECT_EQ(field_string(on_disk(1, 1).to), "All");
    EXPECT_EQ(field_string(on_disk(1, 2).to), "Bob Carbon");
    EXPECT_EQ(field_string(on_disk(1, 3).to), "Ann Other");
    EXPECT_EQ(on_disk(1, 3).text_offset, on_disk(1, 1).text_offset);
    const std::string text = stored(1, 1);
    // The list of recipients is added at the end of the shared text, so the reader of one copy
    // sees who else got it.
    const std::string tail = "Original: All\rCC:       Bob Carbon\rCC:       Ann Other\r";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(current_msg, 3);
}

TEST_F(Replies, NetmailCarbonNeedsTheWholeAddressAndDeleteCarbonRemovesOne)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    post({answer(" Possibly misaddressed ", ' '), press('C'),
          [&] {
              screen.type("Bob Carbon");
              screen.keys({key_f10});
          },
          answer(" You must fill in all fields! ", ' '),
          [&] {
              // The refused form keeps the name already typed, so this step starts with a Tab from
              // the name to the zone.
              screen.keys({key_tab});
              screen.type("1");
              screen.keys({key_tab});
              screen.type("2");
              screen.keys({key_tab});
              screen.type("3");
              screen.keys({key_f10});
          },
          press('C'),
          [&] {
              screen.type("Ann Other");
              screen.keys({key_tab});
              screen.type("3");
              screen.keys({key_tab});
              screen.type("4");
              screen.keys({key_tab});
              screen.type("5");
              screen.keys({key_f10});
          },
          [&] {
              EXPECT_TRUE(screen_shows("(1:2/3.0) 0"));
              // B has to be ignored without opening a box, or the D after it in the same step
              // would not reach the carbon menu.
              screen.keys({'B'});  // nothing without a nodelist
              screen.keys({'D'});
          },
          press(key_enter),  // the bar starts on the last carbon
          press('S')});
    ASSERT_EQ(headers(1), 2u);
    const MsgHeader cc = on_disk(1, 2);
    // The bar stood on the second carbon when Enter deleted it, so the first one, 1:2/3, is the
    // one that must survive.
    EXPECT_EQ(field_string(cc.to), "Bob Carbon");
    EXPECT_EQ(cc.dest_zone, 1);
    EXPECT_EQ(cc.dest_net, 2);
    EXPECT_EQ(cc.dest_node, 3);
    EXPECT_EQ(stored(1, 1).find("MSGTO"), std::string::npos);
}

TEST_F(Replies, ReturnReceiptIsSentOnYesAndTheBitClearedEitherWay)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    TestMsg asks;
    asks.text = "Please confirm.\r";
    asks.to = "Sysop Person";
    asks.subject = "Confirm";
    asks.attr = attr_rreq;
    asks.attr2 = attr2_net | attr2_scanned;
    asks.orig_zone = 1, asks.orig_net = 2, asks.orig_node = 3, asks.orig_point = 4;
    store(1, {asks, asks});
    // The question comes when a message is left: Right leaves message 1 and gets a yes, Ctrl-Home
    // leaves message 2 and gets a no. The final ESC leaves message 1 again without a question, as
    // its request bit is already cleared.
    read_from(1, {press(key_right), answer(" Shall I send one? (y/N) ", 'y'), press('S'),
                  [&] {
                      EXPECT_EQ(current_msg, 2);
                      screen.keys({key_ctrl_home});  // leaves message 2 for message 1
                  },
                  answer(" Shall I send one? (y/N) ", 'n'),
                  [&] {
                      EXPECT_EQ(current_msg, 1);
                      screen.keys({key_esc});
                  }});
    ASSERT_EQ(headers(1), 3u);
    EXPECT_EQ(on_disk(1, 1).attr & attr_rreq, 0);
    EXPECT_EQ(on_disk(1, 2).attr & attr_rreq, 0) << "declining clears it too";
    // The receipt is appended after the two requests and turns the request around: its sender and
    // origin 1:2/3.4 become the addressee, and the user's own address becomes the origin.
    const MsgHeader r = on_disk(1, 3);
    EXPECT_EQ(r.attr, 0x2181);
    EXPECT_EQ(r.attr2 & attr2_scanned, 0) << "the receipt goes out with the next scan";
    EXPECT_EQ(field_string(r.to), "Joe Sender");
    EXPECT_EQ(field_string(r.from), "Sysop Person");
    EXPECT_EQ(field_string(r.subject), "Confirm");
    EXPECT_EQ(r.dest_zone, 1);
    EXPECT_EQ(r.dest_net, 2);
    EXPECT_EQ(r.dest_node, 3);
    EXPECT_EQ(r.dest_point, 4);
    EXPECT_EQ(r.orig_node, 1);
    EXPECT_NE(stored(1, 3).find("\rMsg dated 01 Jan 24  10:00:00 was received.\r"), std::string::npos);
}

TEST_F(Replies, ForwardingEchoToEchoReplacesTheTrailer)
{
    area_table.clear();
    add_area(1, "ECHO", area_echo);
    add_area(2, "OTHER ECHO", area_echo);
    current_address.point = 5;
    TestMsg m;
    // The text carries what the copy must lose: kludges before and after the body, a tear line, an
    // origin line and SEEN-BY. The hyphen in the body must survive the search for the tear line.
    m.text = "\x01MSGID: 1:2/3 abc\rHello\rA well-known fact.\r--- Their tear\r * Origin: Elsewhere (1:2/3)\r"
             "SEEN-BY: 1/2 3\r\x01PATH: 1/2\r";
    m.attr2 = attr2_echo | attr2_scanned;
    m.orig_zone = 1, m.orig_net = 2, m.orig_node = 3;
    store(1, {m});
    store(2, {});
    read_from(1, {press(key_f10),
                  [&] {
                      EXPECT_TRUE(screen_shows(" Move/Forward/CC Message "));
                      EXPECT_TRUE(screen_shows("Message #(1-1):"));
                      screen.keys({key_f10});
                  },
                  press(key_f10),  // the copy's header editor
                  press(key_esc)});
    ASSERT_EQ(headers(2), 1u);
    const MsgHeader h = on_disk(2, 1);
    EXPECT_EQ(h.orig_zone, 2);
    EXPECT_EQ(h.orig_node, 1);
    EXPECT_EQ(h.orig_point, 5);
    // One comparison over three bits: echo must be set, scanned and deleted clear. A scanned bit
    // carried over would keep the copy from being sent.
    EXPECT_EQ(h.attr2 & (attr2_echo | attr2_scanned | attr2_deleted), attr2_echo);
    const std::string text = stored(2, 1);
    const std::string banner = "\r ** Forwarded on ";
    EXPECT_EQ(text.substr(0, banner.size()), banner);
    // The reader has read the text, which marks the message Treated: its addresses are quoted.
    const size_t body = text.find(" from Area #1: ECHO **\r ** by " + current_user_name +
                                  " via Korrin (2:250/1.5@fidonet) **\r ** Orig. to: All (0:0/0.0) **\r"
                                  " ** Orig. fm: Joe Sender (1:2/3.0)  **\r\rHello\rA well-known fact.");
    ASSERT_NE(body, std::string::npos) << text;
    // Cutting the old trailer also took the CR that ended the body, and the new trailer brings one
    // back, so exactly one stands before the tear line.
    const std::string trailer = "A well-known fact.\r--- KPen-Linux 1.20\r * Origin: The Test Board (2:250/1.5)\r";
    EXPECT_EQ(text.substr(text.size() - trailer.size()), trailer);
    EXPECT_EQ(text.find('\x01'), std::string::npos);
    EXPECT_EQ(text.find("SEEN-BY"), std::string::npos);
    EXPECT_EQ(text.find("Their tear"), std::string::npos);
    EXPECT_EQ(on_disk(1, 1).attr2 & attr2_deleted, 0) << "the original stays without Delete Original";
}

TEST_F(Replies, MoveKeepsKludgesAndDeletesTheOriginalOnlyWhenTheCopyIsStored)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    add_area(2, "LOCAL", 0);
    TestMsg m;
    m.text = "\x01MSGID: 1:2/3 abc\rHello\r";
    m.attr2 = attr2_net;
    m.orig_zone = 1, m.orig_net = 2, m.orig_node = 3;
    // Stripping this one leaves nothing, which forces the refusal in the second half.
    TestMsg kludges_only;
    kludges_only.text = "\x01MSGID: 1:2/3 abd\r";
    store(1, {m, kludges_only});
    store(2, {});
    auto tick_delete = [&] {
        // Delete Original alone: a check box takes one key and moves on to the next field.
        screen.keys({key_tab, key_tab, 'N', 'N', 'X'});
    };
    read_from(1, {press(key_f10),
                  [&] {
                      tick_delete();
                      screen.keys({key_f10});
                  },
                  press(key_esc),  // ESC in the copy's header editor stores it all the same
                  press(key_right), press(key_f10),
                  [&] {
                      // A check box takes one key and moves on to the next field.
                      screen.keys({key_tab, key_tab, 'N', 'X', 'X', key_ctrl_y});
                      screen.type("Someone");
                      screen.keys({key_f10});
                  },
                  answer(" Stripping kludge lines leaves an empty message! ", ' '), press(key_esc)});
    ASSERT_EQ(headers(2), 1u);
    const MsgHeader h = on_disk(2, 1);
    EXPECT_EQ(stored(2, 1), m.text);
    EXPECT_EQ(h.orig_node, 3) << "a move keeps the origin address";
    EXPECT_NE(h.attr & attr_local, 0);
    EXPECT_NE(on_disk(1, 1).attr2 & attr2_deleted, 0);
    EXPECT_EQ(on_disk(1, 2).attr2 & attr2_deleted, 0) << "no copy, so the original stays";
}

TEST_F(Replies, CarbonWithMoveForwardCcIsAppendedToAKnownArea)
{
    area_table.clear();
    add_area(4095, "LAST", 0);
    add_area(1, "FIRST", 0);
    // move_forward_cc() is called without the reader, so the test sets the current area, its
    // record and the message number itself and loads the header before the call.
    current_area = 4095;
    current_area_rec = area_record_find(4095);
    TestMsg m;
    m.text = "\x01MSGID: 1:2/3 abc\rHello\r";
    m.to = "Mary";
    store(4095, {m});
    store(1, {});
    take_turns([&] {
        current_msg = 1;
        msg_read_header();
        move_forward_cc();
    },
               {[&] {
                    int r = 0;
                    while (r < screen_rows() && screen.text(r).find("To Area #:") == std::string::npos)
                        ++r;
                    ASSERT_LT(r, screen_rows());
                    EXPECT_EQ(screen.text(24, r, 5), "1    ") << "the area after 4095 is 1: " << screen.text(r);
                    screen.keys({key_tab, key_ctrl_y});
                    screen.type("7");
                    screen.keys({key_f10});
                },
                answer(" Invalid area # ", ' '),  // not in the area table
                [&] {
                    screen.keys({key_tab, key_ctrl_y});  // the form starts again on its first field
                    screen.type("1");
                    // N, X, N ticks the second box alone, which strips the kludges; the cursor
                    // then stands in the name field, which is cleared before typing.
                    screen.keys({key_tab, 'N', 'X', 'N', key_ctrl_y});
                    screen.type("Bob Carbon");
                    screen.keys({key_f10});
                },
                [&] {
                    // Another program appends to the area while the copy's header is edited.
                    TestMsg other;
                    other.text = "Theirs\r";
                    // The area was empty when the form opened, so a copy placed by the count taken
                    // then would land on message 1; it has to go in as message 2.
                    store(1, {other});
                    screen.keys({key_f10});
                }});
    ASSERT_EQ(headers(1), 2u) << stored(1, 1);
    EXPECT_EQ(stored(1, 1), "Theirs\r");
    EXPECT_EQ(stored(1, 2), " ** Original to Mary ()\r ** CC: Bob Carbon\rHello\r");
    EXPECT_EQ(current_area, 4095);
}

TEST_F(Replies, BombRunAcrossZonesAddressesEveryCopyToItsOwnNode)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    nodelist_index = {{node_zone_start, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {node_zone_start, 2}, {0, 250}};
    post({answer(" Possibly misaddressed ", ' '), press('B'),
          [&] {
              EXPECT_TRUE(screen_shows(" Bomb Run "));
              // Ctrl-Y clears the user's own zone and net, 2 and 250, which the form starts with,
              // so 1 and 1 replace them.
              screen.keys({key_ctrl_y, '1', key_tab, key_ctrl_y, '1', key_f10});
          }});
    ASSERT_EQ(headers(1), 3u);
    std::set<uint32_t> offsets;
    for (uint16_t n = 1; n <= 3; ++n) {
        const MsgHeader h = on_disk(1, n);
        EXPECT_EQ(h.dest_zone, 1);
        EXPECT_EQ(h.dest_node, n);
        offsets.insert(h.text_offset);
        const std::string text = stored(1, n);
        // The INTL line names the destination first and the origin second, so the text for node 2
        // has 1:1/2 2:250/1.
        EXPECT_NE(text.find("\x01INTL 1:1/" + std::to_string(n) + " 2:250/1\r"), std::string::npos) << text;
        EXPECT_EQ(text.find("MSGTO"), std::string::npos);
        EXPECT_NE(text.find("Hello there."), std::string::npos);
    }
    EXPECT_EQ(offsets.size(), 3u) << "a text per copy, as their INTL lines differ";
}

TEST_F(Replies, NetmailCarbonToAnotherZoneHasItsOwnAddressing)
{
    area_table.clear();
    add_area(1, "NETMAIL", area_net);
    post({answer(" Possibly misaddressed ", ' '), press('C'),
          [&] {
              screen.type("Bob Carbon");
              screen.keys({key_tab, '1', key_tab, '2', key_tab, '3', key_f10});
          },
          press('S')});
    ASSERT_EQ(headers(1), 2u);
    EXPECT_NE(on_disk(1, 1).text_offset, on_disk(1, 2).text_offset);
    const std::string own = stored(1, 1), carbon = stored(1, 2);
    EXPECT_EQ(own.find("INTL"), std::string::npos) << own;
    EXPECT_NE(carbon.find("\x01INTL 1:2/3 2:250/1\r"), std::string::npos) << carbon;
    // Comparing from MSGID on leaves out the INTL line ahead of it. Should MSGID be missing,
    // substr() throws on npos and the test fails as well.
    EXPECT_EQ(own.substr(own.find("\x01MSGID")), carbon.substr(carbon.find("\x01MSGID"))) << "otherwise the same";
}

TEST_F(Replies, AForwardedCopyOfReceivedEchomailGoesOutAsNewMail)
{
    area_table.clear();
    add_area(1, "ECHO", area_echo);
    add_area(2, "OTHER ECHO", area_echo);
    TestMsg m{"Hello from afar.\r * Origin: Elsewhere (1:2/3)\r"};
    m.attr = attr_orphan;  // how the import marks echomail it stored
    m.attr2 = attr2_echo | attr2_scanned;
    store(1, {m});
    store(2, {});
    read_from(1, {press(key_f10), press(key_f10), press(key_f10), press(key_esc)});
    ASSERT_EQ(headers(2), 1u);
    const MsgHeader h = on_disk(2, 1);
    // Masking both bits checks two things at once: orphan is gone and local is set, so the copy
    // counts as written here.
    EXPECT_EQ(h.attr & (attr_orphan | attr_local), attr_local);
    EXPECT_EQ(h.attr2 & (attr2_echo | attr2_scanned), attr2_echo);
}

}  // namespace
