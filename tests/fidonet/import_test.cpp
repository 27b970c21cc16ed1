// Tossing packets: where each message goes, what its text and header look like after the
// import's text steps, and what happens to packets that cannot be tossed whole.
#include "fidonet_fixture.h"
#include "core/config_load.h"

#include "base/tmsg_access.h"
#include "fidonet/packet.h"

#include <cstring>

namespace {

// Nothing is put between the two parts, so tag_line has to end in its own \r; otherwise the first
// line of the body would become part of the tag.
TestPacked echo(const std::string& tag_line, const std::string& body)
{
    TestPacked m;
    m.to = "All";
    m.text = tag_line + body;
    return m;
}

// Reads up to the first NUL, so the field must hold one within its 36 bytes.
std::string field(const std::array<char, 36>& f) { return f.data(); }

}  // namespace

TEST_F(FidonetTest, PacketsGoToTheirAreasAndAreDeleted)
{
    // A 60-byte packet (header and terminator only) is deleted without being read.
    inbound("00000000.PKT", test_packet({}));
    TestPacked net;
    // Both bits are set on the way in, so the exact comparison with attr_private below shows that
    // one is kept and the other removed.
    net.attr = attr_private | attr_local;
    net.text = "Netmail text\r\n";
    inbound("00000001.PKT", test_packet({net, echo("area: test.echo \r\r", "Echo text\r * Origin: x (2:250/2)\r")}));

    const ImportRun& run = toss();
    EXPECT_FALSE(in_exists("00000000.PKT"));
    EXPECT_FALSE(in_exists("00000001.PKT"));
    EXPECT_TRUE(run.problems.empty());
    // Counts the messages of the second packet only; the one without messages adds nothing.
    EXPECT_EQ(run.total, 2u);

    ASSERT_EQ(messages(1), 1);
    const MsgHeader h = board_read_header(dir, 1, 1);
    EXPECT_EQ(field(h.from), "Joe Sender");
    EXPECT_EQ(field(h.to), "Sysop Person");
    EXPECT_EQ(std::string(h.subject.data()), "Hello");
    EXPECT_EQ(std::string(h.date.data()), "01 Jan 24  12:00:00");
    EXPECT_EQ(h.attr, attr_private) << "local is cleared";
    EXPECT_EQ(h.attr2, attr2_net);
    EXPECT_EQ(h.orig_net, 250);
    EXPECT_EQ(h.orig_node, 2);
    EXPECT_EQ(h.orig_zone, 2) << "taken from the packet header";
    EXPECT_EQ(stored_text(1, 1), "Netmail text\r") << "LF removed";
    // "Netmail text" is 12 characters and its \r makes 13; the removed LF and the closing NUL are
    // not counted.
    EXPECT_EQ(h.text_length, 13);

    // The tag differs from the area name in case and carries blanks.
    ASSERT_EQ(messages(2), 1);
    // The stored text starts straight at "Echo text": the AREA line is gone, and so is the empty
    // line that followed it.
    const MsgHeader e = board_read_header(dir, 2, 1);
    EXPECT_EQ(e.attr2, attr2_echo);
    EXPECT_TRUE(e.attr & attr_orphan) << "imported echomail is marked";
    EXPECT_EQ(stored_text(2, 1), "Echo text\r * Origin: x (2:250/2)\r");
    // The counts start at index 0 for area 1, so these two are the netmail area and TEST.ECHO.
    EXPECT_EQ(run.counts[0], 1u);
    EXPECT_EQ(run.counts[1], 1u);
}

TEST_F(FidonetTest, EchomailTextSteps)
{
    // Each body is tossed behind an AREA line and compared with what the base holds. A text with
    // nothing but an origin line is not stored. SEEN-BY lines go, with or without the leading
    // \x01, while PATH stays. The EID line at the start goes with its \r, but the later one leaves
    // an empty line behind. Closing \r's shrink to one, or one is added where there is none, and
    // the soft return \x8d is removed. "\x01" stands apart from "EID" because E is a hex digit and
    // would be read as part of the escape.
    struct Case {
        const char* body;
        const char* stored;  // nullptr: not stored
    } cases[] = {
        {" * Origin: only an origin (2:250/2)\r", nullptr},
        {"\r\r * Origin: only an origin\r", nullptr},
        {"Text\r * Origin: o\rSEEN-BY: 250/1 2\rSEEN-BY: 251/1\r\x01PATH: 250/2\r",
         "Text\r * Origin: o\r\x01PATH: 250/2\r"},
        {"Text\r * Origin: o\rSEEN-BY: 250/1 2\r\x01SEEN-BY: 9/9\r", "Text\r * Origin: o\r"},
        {"\x01" "EID:1234 abcd\rText\r\x01" "EID:x\rmore\r\r\r\r", "Text\r\rmore\r"},
        {"No line end", "No line end\r"},
        {"Soft\x8d ret\r\n", "Soft ret\r"},
    };
    std::vector<TestPacked> packed;
    for (const Case& c : cases)
        packed.push_back(echo("AREA:TEST.ECHO\r", c.body));
    inbound("00000001.PKT", test_packet(packed));
    toss();
    // Numbers only the cases that are stored, since a message left out takes no record: the third
    // case is message 1, and msg ends at 5 for the seven cases.
    uint16_t msg = 0;
    for (const Case& c : cases) {
        if (!c.stored)
            continue;
        ++msg;
        EXPECT_EQ(stored_text(2, msg), c.stored) << c.body;
    }
    EXPECT_EQ(messages(2), msg);
    EXPECT_FALSE(in_exists("00000001.PKT")) << "messages left out on purpose do not keep the packet";
}

TEST_F(FidonetTest, KludgesGiveTheAddresses)
{
    // INTL names the destination first and the origin second, so zone 2 goes to dest_zone and zone
    // 3 to orig_zone. The points come from FMPT (origin) and TOPT (destination). "FMPT" is split
    // from its "\x01" because F is a hex digit.
    TestPacked fmpt;
    fmpt.text = "\x01" "FMPT 5\r\x01" "TOPT 7\r\x01INTL 2:250/1 3:640/7\rHi\r";
    // Here there is no INTL, FMPT or TOPT: the whole origin 4:920/69.3 comes from MSGID, replacing
    // the net and node of the packed message, and MSGTO gives the destination zone and point.
    TestPacked msgid;
    msgid.text = "\x01MSGID: 4:920/69.3 12345678\r\x01MSGTO: 2:250/1.7\rHi\r";
    inbound("00000001.PKT", test_packet({fmpt, msgid}));
    toss();
    const MsgHeader a = board_read_header(dir, 1, 1);
    EXPECT_EQ(a.orig_point, 5);
    EXPECT_EQ(a.orig_zone, 3);
    EXPECT_EQ(a.dest_point, 7);
    EXPECT_EQ(a.dest_zone, 2);
    const MsgHeader b = board_read_header(dir, 1, 2);
    EXPECT_EQ(b.orig_zone, 4);
    EXPECT_EQ(b.orig_net, 920);
    EXPECT_EQ(b.orig_node, 69);
    EXPECT_EQ(b.orig_point, 3);
    EXPECT_EQ(b.dest_zone, 2);
    EXPECT_EQ(b.dest_point, 7);
}

TEST_F(FidonetTest, NetmailForPointsByTheirTopt)
{
    // This board is 2:250/1 with the point 2:250/1.7: it keeps the mail of its points.
    TestPacked boss, point5;
    // Without a TOPT line the message is for the node itself, which is stored as point 0.
    boss.text = "For the boss\r";
    point5.text = "\x01TOPT 5\rFor point 5\r";
    inbound("00000001.PKT", test_packet({boss, point5}));
    toss();
    ASSERT_EQ(messages(1), 2);
    EXPECT_EQ(board_read_header(dir, 1, 1).dest_point, 0);
    EXPECT_EQ(board_read_header(dir, 1, 2).dest_point, 5) << "stored for 2:250/1.5, not for 2:250/1.0";

    // A point board keeps mail for another point of its boss out of its base.
    config.addresses = {NodeAddress{2, 250, 1, 7, "fidonet"}};
    TestPacked mine;
    mine.text = "\x01TOPT 7\rFor point 7\r";
    // The packet is addressed to the point, so it is accepted as a whole; the choice is then made
    // for each message by its TOPT. The one for point 7 is stored, and the one for point 5 keeps
    // the packet as .BKT.
    inbound("00000002.PKT", test_packet({mine, point5}, test_packet_header(2, 250, 1, 7)));
    // Each toss() starts a new ImportRun, so other_nodes covers this run alone, while the base
    // still holds the two messages of the first run: 2 + 1 = 3.
    const ImportRun& run = toss();
    EXPECT_EQ(messages(1), 3);
    EXPECT_EQ(stored_text(1, 3), "\x01TOPT 7\rFor point 7\r");
    EXPECT_EQ(run.other_nodes, 1u);
    EXPECT_TRUE(in_exists("00000002.BKT"));
}

TEST_F(FidonetTest, HeadersOfEveryLayoutAreRead)
{
    // 2+ from a point: its net in AuxNet too; and as other programs write it, net -1.
    PacketHeader point;
    point.orig_zone = 2;
    point.orig_net = 250;
    point.orig_node = 10;
    point.orig_point = 1;
    point.dest_zone = 2;
    point.dest_net = 250;
    point.dest_node = 1;
    point.password = "PASSWORD";
    auto plus = packet_header_write(point);
    // Offset 20 is the origin net and offset 38 is AuxNet. With 20 overwritten by 0xffff, the 250
    // read back below can only come from 38.
    EXPECT_EQ(get16(plus.data() + 20), 250);
    EXPECT_EQ(get16(plus.data() + 38), 250);
    put16(plus.data() + 20, 0xffff);
    const PacketHeader a = packet_header_read(plus.data());
    EXPECT_TRUE(a.type2plus);
    EXPECT_EQ(a.orig_net, 250);
    EXPECT_EQ(a.orig_point, 1);
    EXPECT_EQ(a.password, "PASSWORD");
    // Offset 38 holds AuxNet in this layout, so its bytes must not be taken for the start of a
    // domain.
    EXPECT_TRUE(a.domain.empty());

    // The board's own layout: a domain at 38, zones and points at 46-53.
    const std::string own = test_packet_header(3, 640, 7, 2, "fidonet");
    const PacketHeader b = packet_header_read(reinterpret_cast<const unsigned char*>(own.data()));
    EXPECT_FALSE(b.type2plus);
    EXPECT_EQ(b.domain, "fidonet");
    EXPECT_EQ(b.dest_zone, 3);
    EXPECT_EQ(b.dest_point, 2);

    // Plain type 2: the zones at 34/36 only.
    std::string plain = test_packet_header(3, 640, 7);
    // Clears bytes 38 to 57, which hold the domain and the second set of zones and points, and
    // leaves the zones at 34 and 36. The replacement has the same length, so the header keeps its
    // size.
    plain.replace(38, 20, std::string(20, '\0'));
    const PacketHeader c = packet_header_read(reinterpret_cast<const unsigned char*>(plain.data()));
    EXPECT_FALSE(c.type2plus);
    EXPECT_EQ(c.orig_zone, 2);
    EXPECT_EQ(c.dest_zone, 3);
    EXPECT_EQ(c.orig_net, 250);
    EXPECT_EQ(c.dest_point, 0);

    // Every one of them tosses.
    inbound("00000001.PKT", test_packet({TestPacked()}, std::string(reinterpret_cast<const char*>(plus.data()), plus.size())));
    inbound("00000002.PKT", test_packet({TestPacked()}, test_packet_header(2, 250, 1, 0, "fidonet")));
    // Built afresh because the header above is addressed to 3:640/7, and a packet for another node
    // would be kept instead of tossed.
    plain = test_packet_header();
    plain.replace(38, 20, std::string(20, '\0'));
    inbound("00000003.PKT", test_packet({TestPacked()}, plain));
    EXPECT_EQ(toss().total, 3u);
}

TEST_F(FidonetTest, AnUplinksPacketWithAnotherPasswordIsKept)
{
    // The uplink is recognised by the origin address in the packet header. The lambda writes
    // 2:250/2 there each time and changes nothing but the password; it sets no domain, and the
    // uplink is matched all the same.
    config.uplinks = {Uplink{NodeAddress{2, 250, 2, 0, "fidonet"}, "Secret"}};
    auto from_uplink = [](const std::string& password) {
        PacketHeader h;
        h.orig_zone = h.dest_zone = 2;
        h.orig_net = h.dest_net = 250;
        h.orig_node = 2;
        h.dest_node = 1;
        h.password = password;
        const auto bytes = packet_header_write(h);
        return test_packet({TestPacked()}, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    inbound("00000001.PKT", from_uplink("SECRET"));
    inbound("00000002.PKT", from_uplink("guess"));
    inbound("00000003.PKT", from_uplink(""));
    // An empty password is as wrong as a different one. Both packets are kept without storing
    // their message, so the netmail area gets only the one from the first packet.
    const ImportRun& run = toss();
    EXPECT_FALSE(in_exists("00000001.PKT")) << "the password is compared without regard to case";
    EXPECT_TRUE(in_exists("00000002.BKT"));
    EXPECT_TRUE(in_exists("00000003.BKT"));
    EXPECT_EQ(messages(1), 1);
    ASSERT_EQ(run.problems.size(), 2u);
    EXPECT_NE(run.problems[0].find("from 2:250/2.0 has the wrong password"), std::string::npos) << run.problems[0];
    EXPECT_EQ(run.problems[0].find("guess"), std::string::npos) << "passwords stay out of the report";
}

TEST_F(FidonetTest, TwoPacketsIntoOneAreaGiveConsecutiveRecords)
{
    inbound("00000001.PKT", test_packet({echo("AREA:TEST.ECHO\r", "First\r")}));
    inbound("00000002.PKT", test_packet({echo("AREA:TEST.ECHO\r", "Second\r")}));
    inbound("00000003.pkt", test_packet({echo("AREA:NO.SUCH.ECHO\r", "Dropped\r")}));
    const ImportRun& run = toss();
    ASSERT_EQ(messages(2), 2);
    // Compared as a set, so the test does not depend on which packet is tossed first. The offset
    // check below holds either way too: if "First\r" is message 1, the second text starts at 6 + 1
    // = 7.
    std::set<std::string> texts{stored_text(2, 1), stored_text(2, 2)};
    EXPECT_EQ(texts, (std::set<std::string>{"First\r", "Second\r"}));
    EXPECT_EQ(board_read_header(dir, 2, 2).text_offset, stored_text(2, 1).size() + 1)
        << "the second text follows the first and its NUL";
    EXPECT_FALSE(in_exists("00000003.pkt")) << "lower-case names are tossed; unknown tags are dropped";
    // The message for the area that the board does not have is not counted.
    EXPECT_EQ(run.total, 2u);
}

TEST_F(FidonetTest, KorrinPacketsLoseTheirCosts)
{
    // The same message goes into both packets, and only the domain in the header differs. The set
    // must hold both 0 and 77: had both costs been cleared, or both kept, it would have a single
    // member.
    TestPacked m;
    m.cost = 77;
    inbound("00000001.PKT", test_packet({m}, test_packet_header(2, 250, 1, 0, "KORRIN")));
    inbound("00000002.PKT", test_packet({m}));
    toss();
    std::set<int> costs{board_read_header(dir, 1, 1).cost, board_read_header(dir, 1, 2).cost};
    EXPECT_EQ(costs, (std::set<int>{0, 77}));
}

TEST_F(FidonetTest, LongTextInACompressedAreaIsPackedAndReadsBack)
{
    std::string body;
    // Stops after 117 lines with 5038 bytes. The body ends in one \r, so the import's text steps
    // leave it unchanged and it can be compared whole.
    for (int i = 0; body.size() < 5000; ++i)
        body += "Line " + std::to_string(i) + " of a long message that packs well.\r";
    inbound("00000001.PKT", test_packet({echo("AREA:OTHER.ECHO\r", body)}));
    toss();
    // The area has area_comp_ok set. The text is read through tmsg_read_text because stored_text()
    // returns the raw bytes up to a NUL, which for a packed message are not the text.
    MsgHeader h = board_read_header(dir, 3, 1);
    EXPECT_TRUE(h.attr2 & attr2_packed);
    std::string text;
    ASSERT_EQ(tmsg_read_text(3, 1, h, text, false), 0);
    EXPECT_EQ(text, body);
}

TEST_F(FidonetTest, DamagedPacketsAreKeptAndNeverOverAnOlderOne)
{
    TestPacked good;
    good.text = "Good\r";
    // Garbage that starts with 02 05 before a message, a message cut off in its text.
    std::string damaged = test_packet_header() + std::string("\x02\x05garbage", 9) + test_packed(good);
    // Without its last three bytes the message lacks the end of its text and the closing NUL, so
    // the packet ends in the middle of a message.
    std::string cut = test_packed(good);
    cut.resize(cut.size() - 3);
    damaged += cut;
    dir.write("in/00000001.BKT", "older kept packet");
    inbound("00000001.PKT", damaged);
    // Fewer than the 34 fixed bytes after a message start.
    inbound("00000002.PKT", test_packet_header() + std::string("\x02\x00\x01\x02\x03", 5) + std::string(60, 'x') +
                                std::string("\x02\x00\x01", 3));
    // The name 00000001.BKT is taken, so the new packet gets a number before its extension, and
    // its bytes are kept exactly as they came, including the message that was stored.
    const ImportRun& run = toss();
    EXPECT_EQ(messages(1), 1) << "the good message before the damage is stored";
    EXPECT_EQ(stored_text(1, 1), "Good\r");
    EXPECT_EQ(dir.read("in/00000001.BKT"), "older kept packet");
    EXPECT_EQ(dir.read("in/00000001.1.BKT"), damaged);
    EXPECT_TRUE(in_exists("00000002.BKT"));
    EXPECT_EQ(run.bad_packets, 2u);
    EXPECT_EQ(run.problems.size(), 2u);
}

TEST_F(FidonetTest, PacketsAndMessagesForOtherNodesAreKept)
{
    TestPacked mine, other;
    mine.text = "Mine\r";
    other.dest_node = 99;
    other.text = "Not mine\r";
    inbound("00000001.PKT", test_packet({mine, other}));
    inbound("00000002.PKT", test_packet({mine}, test_packet_header(2, 250, 5)));
    // A packet for a point of ours picks that address.
    inbound("00000003.PKT", test_packet({mine}, test_packet_header(2, 250, 1, 7)));
    // The packet for node 5 is refused by its header, so its message is neither stored nor counted
    // in other_nodes. That count is the single message for node 99. The two stored messages come
    // from the first and third packets, and each kept packet gives one problem line.
    const ImportRun& run = toss();
    EXPECT_TRUE(in_exists("00000001.BKT"));
    EXPECT_TRUE(in_exists("00000002.BKT"));
    EXPECT_FALSE(in_exists("00000003.PKT"));
    EXPECT_EQ(run.other_nodes, 1u);
    EXPECT_EQ(messages(1), 2);
    EXPECT_EQ(run.problems.size(), 2u);
}

TEST_F(FidonetTest, AMessageThatCannotBeStoredKeepsItsPacket)
{
    // A directory called KDATA.001 stands where the area's header file should be, so opening it as
    // a file fails, even for root.
    std::filesystem::create_directory(dir.file(hex("KDATA", 1)));  // base files that cannot be opened
    TestPacked net;
    inbound("00000001.PKT", test_packet({net, echo("AREA:TEST.ECHO\r", "Echo\r")}));
    // The failure concerns one area only: the toss goes on to the echomail behind the netmail in
    // the same packet, and then keeps the whole packet.
    const ImportRun& run = toss();
    EXPECT_TRUE(in_exists("00000001.BKT"));
    EXPECT_EQ(run.not_stored, 1u);
    EXPECT_EQ(messages(2), 1) << "the rest are stored";
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find("could not be stored"), std::string::npos);
}

TEST_F(FidonetTest, APacketStillBeingWrittenWaitsForTheNextRun)
{
    // import_packets() is called directly because toss() would first move the virtual clock on by
    // ten seconds. Here no time passes after the write, so the packet counts as unfinished and
    // stays under its own name.
    inbound("00000001.PKT", test_packet({TestPacked()}));
    ImportRun run;
    import_packets(run);
    EXPECT_TRUE(in_exists("00000001.PKT"));
    EXPECT_EQ(run.left_for_later, 1u);
    EXPECT_EQ(messages(1), 0);
}

TEST_F(FidonetTest, InboundWithOrWithoutItsSeparatorAndMissing)
{
    config.inbound_dir = dir.file("in") + "/";
    EXPECT_EQ(inbound_directory(), dir.file("in") + "/");
    config.inbound_dir = dir.file("in");
    EXPECT_EQ(inbound_directory(), dir.file("in") + "/");
    // A directory that is set but does not exist is reported as a problem and the call still
    // returns true; only an empty setting makes it return false.
    config.inbound_dir = dir.file("nowhere");
    ImportRun run;
    EXPECT_TRUE(import_packets(run));
    ASSERT_EQ(run.problems.size(), 1u);
    config.inbound_dir.clear();
    EXPECT_FALSE(import_packets(run));
}

TEST_F(FidonetTest, TheImportThreadRunsOneAtATime)
{
    inbound("00000001.PKT", test_packet({TestPacked()}));
    clock_advance_ms(10000);
    // Poses as an import already running. inbound_thread() is then called on this thread and must
    // return without touching the packet; the flag has to be cleared by hand before the real
    // start.
    importer_busy = 1;
    inbound_thread();
    EXPECT_TRUE(in_exists("00000001.PKT")) << "a second start returns at once";
    importer_busy = 0;
    ASSERT_TRUE(inbound_thread_start());
    // The checks that follow need the thread to have finished: the packet, the thread count and
    // the exit status are read only once importer_busy is back to 0.
    while (importer_busy)
        clock_sleep_ms(1000);
    EXPECT_FALSE(in_exists("00000001.PKT"));
    EXPECT_EQ(bg_thread_count, 0);
    EXPECT_EQ(mail_exit_status(), 0);

    config.inbound_dir.clear();
    // The complaint about the missing directory takes the file name and the block name from here.
    config_source = {"/srv/bbs/PENMARK.CFG", "TOSS"};
    ::testing::internal::CaptureStderr();
    inbound_thread();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // This is a global, so it is put back for whatever runs later in the same process.
    config_source = {};
    EXPECT_NE(err.find("I don't know where your Inbound directory is!"), std::string::npos);
    EXPECT_NE(err.find("Set INBOUND in the APPLICATION TOSS block of /srv/bbs/PENMARK.CFG"), std::string::npos)
        << "the setting and where it goes: " << err;
    // The failing path has to clear the flag as well, or each later start would return at once.
    EXPECT_EQ(importer_busy, 0);
    EXPECT_NE(mail_exit_status(), 0);
}

TEST_F(FidonetTest, BundlesGoToUnarcWithEachNameOneArgument)
{
    // UNARC.CMD is found on PATH and run by /bin/sh (no COMSPEC); it records its words.
    std::filesystem::create_directory(dir.file("bin"));
    // Each argument is logged in its own brackets, so a name split at its blank would show as
    // [my][bundle.th1]. The script also writes to both of its outputs, to show that the noise does
    // not reach the board's.
    dir.write("bin/UNARC.CMD", "for a in \"$@\"; do printf '[%s]' \"$a\"; done >> " + dir.file("unarc.log") +
                                   "\necho >> " + dir.file("unarc.log") + "\necho noise\necho more noise >&2\n");
    const char* old_path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned. Further down
    // old_comspec is only tested for null, to tell a variable that was unset from an empty one.
    const std::string saved = old_path ? old_path : "";
    const char* old_comspec = std::getenv("COMSPEC");
    const std::string saved_comspec = old_comspec ? old_comspec : "";
    setenv("PATH", (dir.file("bin") + ":" + saved).c_str(), 1);
    unsetenv("COMSPEC");
    // The extension decides: two letters of a weekday and a digit, in either case. XX names no
    // day, so that file is never handed to the script.
    dir.write("in/00fa0002.MO0", "bundle");
    dir.write("in/my bundle.th1", "bundle");
    dir.write("in/00fa0002.XX0", "not a bundle");
    ::testing::internal::CaptureStdout();
    // The capture ends before PATH and COMSPEC are restored, and the script must be looked up and
    // run while both are still changed.
    toss();
    const std::string out = ::testing::internal::GetCapturedStdout();
    setenv("PATH", saved.c_str(), 1);
    if (old_comspec)
        setenv("COMSPEC", saved_comspec.c_str(), 1);
    EXPECT_EQ(dir.read("unarc.log"), "[" + dir.file("in") + "][00fa0002.MO0]\n[" + dir.file("in") + "][my bundle.th1]\n")
        << "Monday's bundle before Thursday's, the inbound without its separator";
    EXPECT_EQ(out.find("noise"), std::string::npos) << "its output goes nowhere";
}
