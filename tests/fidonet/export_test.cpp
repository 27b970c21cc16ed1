// Scanning out: which messages go, into which packet, byte by byte, the side files, and
// the marks written back.
#include "fidonet_fixture.h"

#include "support/mail_base.h"
#include "fidonet/export.h"
#include "fidonet/packet.h"

#include <cstring>
#include <fstream>

namespace {

using Local = LocalMail;

void write_area(TempDir& dir, uint16_t area, const std::vector<Local>& messages, bool pack = false)
{
    write_local_mail(dir.path(), area, messages, pack);
}

// read_packet fills this by position: the numbers stand in the order they have in a packed message
// after its type word, so the fields must not be reordered.
struct OutMessage {
    uint16_t orig_node, dest_node, orig_net, dest_net, attr, cost;
    std::string date, to, from, subject, text;
};

// The packed messages of a packet; fails the test when it is not well formed.
std::vector<OutMessage> read_packet(const std::string& bytes)
{
    std::vector<OutMessage> out;
    EXPECT_GE(bytes.size(), 60u);
    size_t at = packet_header_size;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    // Each message starts with the type word 2. The terminator is a zero word and ends the loop,
    // as does data too short for another word.
    while (at + 2 <= bytes.size() && get16(u + at) == 2) {
        // The date field is 20 bytes wide from offset 14, so the four strings begin at 34 however
        // short the date is.
        OutMessage m{get16(u + at + 2), get16(u + at + 4), get16(u + at + 6), get16(u + at + 8),
                     get16(u + at + 10), get16(u + at + 12), std::string(bytes.c_str() + at + 14), {}, {}, {}, {}};
        size_t p = at + 34;
        // The strings follow one another without lengths, in the order to, from, subject, text.
        for (std::string* f : {&m.to, &m.from, &m.subject, &m.text}) {
            *f = std::string(bytes.c_str() + p);
            // One more than the length, to step over the NUL: "Hi" takes 3 bytes.
            p += f->size() + 1;
        }
        out.push_back(m);
        at = p;
    }
    // Exactly two zero bytes must be left. A missing terminator, a second one or stray bytes after
    // the last message all fail here.
    EXPECT_EQ(bytes.substr(at), std::string(2, '\0')) << "the terminator ends the packet";
    return out;
}

}  // namespace

class ExportTest : public FidonetTest {
protected:
    std::string out(const std::string& name) { return dir.read("out/" + name); }
    bool out_exists(const std::string& name) { return std::filesystem::exists(dir.file("out/" + name)); }
    // Runs one export in this process and keeps its result and console output for the checks. The
    // next call replaces both, so a reference from an earlier call must not be used after it.
    ExportRun& scan()
    {
        run = std::make_unique<ExportRun>();
        ::testing::internal::CaptureStdout();
        export_areas(*run);
        console = ::testing::internal::GetCapturedStdout();
        return *run;
    }
    std::unique_ptr<ExportRun> run;
    std::string console;
};

TEST_F(ExportTest, EchoAndNetmailToOneNodeShareAPacket)
{
    // One netmail in area 1 and one echomail in area 2, both for node 2. With no uplink set, each
    // keeps its own address and they meet in one packet.
    write_area(dir, 1, {Local{}});
    Local e;
    e.attr2 = attr2_echo;
    e.to = "All";
    e.text = "Echo text\r * Origin: here (2:250/1)\r";
    write_area(dir, 2, {e});
    scan();
    EXPECT_EQ(run->total, 2u);
    EXPECT_TRUE(run->problems.empty());
    const std::string packet = out("00fa0002.OUT");
    ASSERT_GE(packet.size(), packet_header_size);
    const auto* u = reinterpret_cast<const unsigned char*>(packet.data());
    EXPECT_EQ(get16(u + 0), 1);    // origin node
    EXPECT_EQ(get16(u + 2), 2);    // destination node
    EXPECT_LT(get16(u + 6), 12);   // month from 0
    EXPECT_EQ(get16(u + 18), 2);   // type
    EXPECT_EQ(get16(u + 20), 250);
    EXPECT_EQ(get16(u + 22), 250);
    EXPECT_EQ(u[24], 0xfe) << "the product code of programs without one of their own";
    // The password field, all zeros because no uplink gives one.
    EXPECT_EQ(std::string(packet.data() + 26, 8), std::string(8, '\0'));
    EXPECT_EQ(get16(u + 34), 2);
    EXPECT_EQ(get16(u + 36), 2);
    EXPECT_EQ(get16(u + 38), 0) << "AuxNet: not from a point";
    EXPECT_EQ(get16(u + 40), 0x0100) << "the capability word's byte-swapped copy";
    EXPECT_EQ(u[42], 0);
    EXPECT_EQ(get16(u + 44), 0x0001) << "type 2+";
    EXPECT_EQ(get16(u + 46), 2);
    EXPECT_EQ(get16(u + 48), 2);
    EXPECT_EQ(get16(u + 50), 0);
    EXPECT_EQ(get16(u + 52), 0);
    // Messages come in the order of their areas, so the netmail is first.
    const auto messages = read_packet(packet);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Text\r");
    EXPECT_EQ(messages[0].to, "Joe Sender");
    EXPECT_EQ(messages[0].from, "Sysop Person");
    EXPECT_EQ(messages[0].subject, "Hi");
    EXPECT_EQ(messages[0].date, "24 Dec 26  07:00:00");
    EXPECT_EQ(messages[0].attr, 0) << "Local stays on this system";
    EXPECT_EQ(messages[1].text, "AREA: TEST.ECHO\rEcho text\r * Origin: here (2:250/1)\r")
        << "without an uplink no SEEN-BY or PATH";
    const size_t created = console.find("Created packet");
    EXPECT_NE(created, std::string::npos);
    // Two messages went into the packet, but only the first one created it.
    EXPECT_EQ(console.find("Created packet", created + 1), std::string::npos) << "once per packet: " << console;
    EXPECT_NE(console.find("Exporting msg #1 (#1) from TEST.ECHO"), std::string::npos);

    const MsgHeader h = board_read_header(dir, 1, 1);
    EXPECT_TRUE(h.attr & attr_sent);
    EXPECT_TRUE(h.attr2 & attr2_scanned);
    EXPECT_FALSE(h.attr2 & attr2_deleted);

    // A second run exports nothing and leaves the packet as it was.
    scan();
    EXPECT_EQ(run->total, 0u);
    // The whole packet is compared, so even a rewritten header or a second terminator would show.
    EXPECT_EQ(out("00fa0002.OUT"), packet);
}

TEST_F(ExportTest, FlavoursZonesAndHostRouting)
{
    Local crash, hold, both, normal_after_hold, zone1, host;
    crash.attr |= attr_crash;
    hold.attr2 |= attr2_hold;
    both.attr |= attr_crash;
    both.attr2 |= attr2_hold;
    zone1.zone = 1;
    zone1.net = 1;
    host.node = 7;
    host.attr2 |= attr2_host_rt;
    write_area(dir, 1, {crash, hold, both, normal_after_hold, zone1, host});
    scan();
    // Packet names are net and node in hex, four digits each: net 250 is 00fa, node 2 is 0002. The
    // first letter of the extension gives the flavour: C for crash, H for hold, O for normal.
    EXPECT_EQ(read_packet(out("00fa0002.CUT")).size(), 1u);
    // The held message and the one with both bits set.
    EXPECT_EQ(read_packet(out("00fa0002.HUT")).size(), 2u) << "hold wins over crash";
    EXPECT_EQ(read_packet(out("00fa0002.OUT")).size(), 1u) << "a normal message after a held one is not held";
    // Another zone has a directory of its own, with the zone as three hex digits; net 1, node 2
    // gives 00010002 inside it.
    EXPECT_EQ(read_packet(dir.read("out.001/00010002.OUT")).size(), 1u);
    const auto routed = read_packet(out("00fa0000.OUT"));
    ASSERT_EQ(routed.size(), 1u) << "routed to the net's host";
    EXPECT_EQ(routed[0].dest_node, 7) << "the packed message keeps the final destination";
    // The packet header is addressed to node 0, the host, since that is who receives the file.
    EXPECT_EQ(get16(reinterpret_cast<const unsigned char*>(out("00fa0000.OUT").data()) + 2), 0);
    EXPECT_EQ(board_read_header(dir, 1, 6).dest_node, 7) << "and so does the stored header";
}

TEST_F(ExportTest, PackedMessagesCarryTheCostAndNoLocalBits)
{
    Local m;
    m.cost = 33;
    // Sent is already set here and the message still goes out, so this bit alone does not hold a
    // message back.
    m.attr = attr_private | attr_crash | attr_read | attr_sent | attr_file | attr_forward | attr_kill | attr_local |
             attr_xx1 | attr_xx2 | attr_freq | attr_rreq | attr_receipt | attr_audit_rq | attr_update_rq;
    write_area(dir, 1, {m});
    scan();
    const auto messages = read_packet(out("00fa0002.CUT"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].cost, 33);
    // Eight of the fifteen bits remain. Read, Sent, Forward, Kill, Local and the two xx bits mean
    // something only in this base and are cleared in the packed copy.
    EXPECT_EQ(messages[0].attr, attr_private | attr_crash | attr_file | attr_freq | attr_rreq | attr_receipt |
                                    attr_audit_rq | attr_update_rq);
}

TEST_F(ExportTest, MailForAPointGoesIntoItsNodesPointDirectory)
{
    Local ours, theirs, other_zone;
    ours.node = 1;  // 2:250/1.3, a point of this board
    ours.point = 3;
    theirs.node = 20;
    theirs.point = 3;
    theirs.attr2 |= attr2_hold;
    other_zone.zone = 1;
    other_zone.net = 396;
    other_zone.node = 45;
    other_zone.point = 2;
    write_area(dir, 1, {ours, theirs, other_zone});
    scan();
    EXPECT_TRUE(run->problems.empty());
    // The directory is named after the node and the packet after the point, each as eight hex
    // digits.
    EXPECT_EQ(read_packet(out("00fa0001.pnt/00000003.OUT")).size(), 1u);
    // Node 20 is 14 in hex, and Hold picks the H extension for points as it does for nodes.
    EXPECT_EQ(read_packet(out("00fa0014.pnt/00000003.HUT")).size(), 1u);
    // Zone 1, net 396 (018c), node 45 (002d), point 2: the zone's directory holds the node's point
    // directory.
    EXPECT_EQ(read_packet(dir.read("out.001/018c002d.pnt/00000002.OUT")).size(), 1u);
    const std::string packet = out("00fa0001.pnt/00000003.OUT");
    EXPECT_EQ(get16(reinterpret_cast<const unsigned char*>(packet.data()) + 52), 3) << "destination point";
    EXPECT_FALSE(out_exists("00fa0001.pnt/00000003.bsy")) << "the busy flag inside went with the packet";

    // The point's node being busy is the flag in the point directory.
    Local again = ours;
    // Writing the area again gives a message without the marks of the first scan, so the flag is
    // all that can keep it back.
    write_area(dir, 1, {again});
    dir.write("out/00fa0001.pnt/00000003.bsy", "");
    scan();
    EXPECT_EQ(run->left_busy, 1u);
}

TEST_F(ExportTest, WithAnUplinkEchomailAndUnknownNodesGoThroughIt)
{
    config.uplinks = {Uplink{NodeAddress{2, 250, 5, 0, "fidonet"}, "Secret"}};
    Local unknown, known, crash, point, to_uplink, request;
    unknown.node = 7;
    known.node = 8;
    crash.node = 9;
    crash.attr |= attr_crash;
    point.node = 1;
    point.point = 3;
    to_uplink.node = 5;
    request.node = 11;
    request.attr |= attr_freq;
    request.subject = "FILES";
    write_area(dir, 1, {unknown, known, crash, point, to_uplink, request});
    // A packet with a header and no messages is enough for node 8 to be served directly. It is a
    // held one, while the new message is normal and so opens a separate .OUT.
    dir.write("out/00fa0008.HUT", test_packet_header(2, 250, 8));  // node 8 has a packet of its own
    Local e;
    e.attr2 = attr2_echo;
    e.to = "All";
    e.text = "Echo text\r * Origin: here (2:250/1)\r";
    write_area(dir, 2, {e});
    scan();
    EXPECT_TRUE(run->problems.empty());

    const std::string packet = out("00fa0005.OUT");
    const auto* u = reinterpret_cast<const unsigned char*>(packet.data());
    // The field is eight bytes wide: six letters and two zeros. The length is passed explicitly
    // because the literal contains NULs.
    EXPECT_EQ(std::string(packet.data() + 26, 8), std::string("Secret\0\0", 8)) << "the uplink's password";
    EXPECT_EQ(get16(u + 0), 1);
    EXPECT_EQ(get16(u + 2), 5);
    const auto via = read_packet(packet);
    // The netmail to node 7, which has no packet of its own, the netmail to the uplink itself, and
    // the echomail. The other four go their own ways.
    ASSERT_EQ(via.size(), 3u);
    EXPECT_EQ(via[0].dest_node, 7) << "routed, with its final destination";
    EXPECT_EQ(via[1].dest_node, 5);
    EXPECT_EQ(via[2].dest_node, 5) << "echomail is addressed to the uplink";
    // With an uplink the control lines are added after the origin line. SEEN-BY lists this system
    // and the uplink, the second without its net because it is the same.
    EXPECT_EQ(via[2].text, "AREA: TEST.ECHO\rEcho text\r * Origin: here (2:250/1)\r"
                           "SEEN-BY: 250/1 5\r\x01PATH: 250/1\r");
    EXPECT_EQ(board_read_header(dir, 1, 1).dest_node, 7);
    // Echomail has no final destination of its own, so the uplink's address is also stored in the
    // base. The routed netmail above keeps node 7 there.
    EXPECT_EQ(board_read_header(dir, 2, 1).dest_node, 5);
    EXPECT_EQ(read_packet(out("00fa0008.OUT")).size(), 1u) << "a node with a packet gets its own";
    EXPECT_EQ(read_packet(out("00fa0009.CUT")).size(), 1u) << "crash mail goes to the node itself";
    EXPECT_EQ(read_packet(out("00fa0001.pnt/00000003.OUT")).size(), 1u) << "so does a point of ours";
    EXPECT_EQ(read_packet(out("00fa000b.OUT")).size(), 1u) << "and a file request, which asks the node itself";
    EXPECT_EQ(out("00fa000b.REQ"), "FILES\r\n");
    const std::string direct = out("00fa0009.CUT");
    EXPECT_EQ(std::string(direct.data() + 26, 8), std::string(8, '\0')) << "no password for other nodes";
}

TEST_F(ExportTest, APointSendsItsEchomailToItsBossAsAPoint)
{
    config.addresses = {NodeAddress{2, 250, 10, 1, "fidonet"}};
    // current_address is a separate copy and has to follow the new list, or the export would still
    // go by the old address.
    current_address = config.addresses[0];
    // The boss has the same zone, net and node as the point and differs only in point 0; the empty
    // password leaves its field blank.
    config.uplinks = {Uplink{NodeAddress{2, 250, 10, 0, "fidonet"}, ""}};
    Local e;
    e.attr2 = attr2_echo;
    e.to = "All";
    e.text = "From a point\r * Origin: point (2:250/10.1)\r";
    Local net;
    net.net = 251;
    net.node = 3;
    // Area 2 is written first on purpose or not, the packet still has the netmail of area 1 ahead
    // of the echomail.
    write_area(dir, 2, {e});
    write_area(dir, 1, {net});
    scan();
    const std::string packet = out("00fa000a.OUT");
    const auto* u = reinterpret_cast<const unsigned char*>(packet.data());
    EXPECT_EQ(get16(u + 0), 10);
    EXPECT_EQ(get16(u + 20), 250) << "a point's origin net";
    EXPECT_EQ(get16(u + 38), 250) << "AuxNet";
    EXPECT_EQ(get16(u + 50), 1) << "origin point";
    const auto messages = read_packet(packet);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].dest_net, 251) << "netmail through the boss";
    EXPECT_EQ(messages[1].text, "AREA: TEST.ECHO\rFrom a point\r * Origin: point (2:250/10.1)\rSEEN-BY: 250/10\r")
        << "a point is seen as its boss; the boss puts itself into PATH";
    // Reads the header back with the program's own reader, which must arrive at the net, the point
    // and the 2+ type that the raw words above stand for.
    const PacketHeader back = packet_header_read(u);
    EXPECT_TRUE(back.type2plus);
    EXPECT_EQ(back.orig_net, 250);
    EXPECT_EQ(back.orig_point, 1);
}

TEST_F(ExportTest, WhatIsNotExportedAndWhatIsMarked)
{
    Local imported, deleted, not_local, kill, no_kind;
    // The orphan bit marks the message as imported; without this check a board would send received
    // mail out again.
    imported.attr |= attr_orphan;
    deleted.attr2 |= attr2_deleted;
    // No Local bit, so the message was not written here.
    not_local.attr = 0;
    kill.attr |= attr_kill;
    // The Local bit stays and only attr2 is emptied, so it is attr2 that keeps this one from going
    // out.
    no_kind.attr2 = 0;
    write_area(dir, 1, {imported, deleted, not_local, kill, no_kind});
    scan();
    // Only the kill/sent message is exported. The four others are passed over.
    EXPECT_EQ(run->total, 1u);
    // Those passed over are marked Scanned as well, so that later runs have no need to judge them
    // again.
    for (uint16_t msg = 1; msg <= 5; ++msg)
        EXPECT_TRUE(board_read_header(dir, 1, msg).attr2 & attr2_scanned) << msg;
    EXPECT_FALSE(board_read_header(dir, 1, 1).attr & attr_sent);
    const MsgHeader k = board_read_header(dir, 1, 4);
    EXPECT_TRUE(k.attr & attr_sent);
    EXPECT_TRUE(k.attr2 & attr2_deleted) << "kill/sent";
}

TEST_F(ExportTest, PackedTextsGoOutWhole)
{
    Local big;
    // The running number makes every line different, so a piece lost, doubled or swapped in
    // unpacking shows in the comparison.
    for (int i = 0; big.text.size() < 3000; ++i)
        big.text += "Line " + std::to_string(i) + " of a long netmail.\r";
    big.text += "--- end\r";
    write_area(dir, 1, {big}, true);
    scan();
    const auto messages = read_packet(out("00fa0002.OUT"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, big.text);
}

TEST_F(ExportTest, AttachAndRequestLists)
{
    std::filesystem::create_directory(dir.file("files"));
    dir.write("files/A1.ZIP", "1");
    dir.write("files/a2.zip", "2");
    dir.write("files/B.ZIP", "3");
    // The subject is given in the backslash form, while the list must hold the path as this system
    // writes it. The export has to translate it.
    std::string windows_dir = dir.file("files");
    for (char& c : windows_dir)
        if (c == '/')
            c = '\\';
    Local attach, request;
    attach.attr |= attr_file;
    // Two names separated by a blank, the first with a pattern. It matches A1.ZIP and a2.zip, so
    // case does not count, but not B.ZIP.
    attach.subject = windows_dir + "\\A*.ZIP MISSING.TXT";
    request.attr |= attr_freq | attr_crash;
    request.subject = "FILES NODELIST.ZIP";
    write_area(dir, 1, {attach, request});
    scan();
    const std::string flo = out("00fa0002.FLO");
    EXPECT_NE(flo.find(dir.file("files") + "/A1.ZIP\r\n"), std::string::npos) << flo;
    EXPECT_NE(flo.find(dir.file("files") + "/a2.zip\r\n"), std::string::npos) << flo;
    EXPECT_EQ(flo.find("B.ZIP"), std::string::npos);
    // A name that matches no file is listed as it was typed. The line end in front shows that it
    // has a line to itself.
    EXPECT_NE(flo.find("\r\nMISSING.TXT\r\n"), std::string::npos);
    EXPECT_EQ(out("00fa0002.REQ"), "FILES\r\nNODELIST.ZIP\r\n") << "no flavour letter for requests";
}

TEST_F(ExportTest, FailuresLeaveMessagesForTheNextRun)
{
    Local first, second;
    second.node = 3;
    write_area(dir, 1, {first, second});
    // Node 2's packet cannot be created; node 3 is busy with a mailer.
    std::filesystem::create_directory(dir.file("out/00fa0002.OUT"));
    // A mailer's flag may be empty; that it exists is enough to keep node 3 back.
    dir.write("out/00fa0003.bsy", "");
    scan();
    EXPECT_EQ(run->total, 0u);
    // A busy node is counted here and is not a problem. The single problem is the packet that
    // could not be created.
    EXPECT_EQ(run->left_busy, 1u);
    EXPECT_EQ(run->problems.size(), 1u);
    // Neither message may be marked: a Scanned mark would hide it from the next run.
    EXPECT_FALSE(board_read_header(dir, 1, 1).attr2 & attr2_scanned);
    EXPECT_FALSE(board_read_header(dir, 1, 2).attr2 & attr2_scanned);
    EXPECT_TRUE(out_exists("00fa0003.bsy")) << "another program's flag is left alone";
    EXPECT_FALSE(out_exists("00fa0002.bsy")) << "our own flag goes with the packet";

    // Node 3 gets its message; node 2's older one is still found after it was scanned.
    std::filesystem::remove(dir.file("out/00fa0003.bsy"));
    scan();
    EXPECT_EQ(run->total, 1u);
    EXPECT_TRUE(board_read_header(dir, 1, 2).attr2 & attr2_scanned);
    std::filesystem::remove(dir.file("out/00fa0002.OUT"));
    // Message 2 already has its mark while message 1 before it has none. The export must go by the
    // mark of each message and not by the highest one scanned.
    scan();
    EXPECT_EQ(run->total, 1u);
    EXPECT_EQ(read_packet(out("00fa0002.OUT")).size(), 1u);
    EXPECT_FALSE(out_exists("00fa0002.bsy"));
}

TEST_F(ExportTest, EchoAreaWithAnAddressGoesToThatAddress)
{
    config.addresses.push_back(NodeAddress{1, 396, 1, 0, "fidonet"});
    // Indexes into the address list count from 1, so 3 is the address just added after the two
    // already there. area_table counts from 0: entry 1 is area 2.
    area_table[1].address_index = 3;
    Local e;
    e.attr2 = attr2_echo;
    write_area(dir, 2, {e});
    scan();
    // The area's own address decides here, in place of the node in the message: zone 1, net 396
    // (018c), node 1.
    const std::string packet = dir.read("out.001/018c0001.OUT");
    ASSERT_EQ(read_packet(packet).size(), 1u);
    // Bytes 40 to 45, low byte first: 0x0100 at 40 and 0x0001 at 44. The length 6 is needed
    // because the literal holds NULs.
    EXPECT_EQ(std::string(packet.data() + 40, 6), std::string("\0\x01\0\x14\x01\0", 6))
        << "no domain over the 2+ words";
}

TEST_F(ExportTest, AnAreaNamesItsUplink)
{
    config.addresses.push_back(NodeAddress{99, 1, 10, 0, "othernet"});
    // The uplinks are given without a domain, so they have to be found by their numbers alone.
    config.uplinks = {Uplink{NodeAddress{2, 250, 5, 0, ""}, "A"}, Uplink{NodeAddress{99, 1, 1, 0, ""}, "B"},
                      Uplink{NodeAddress{2, 250, 6, 0, ""}, "C"}};
    area_address_set("2:250/6", area_table[1]);  // TEST.ECHO names the third uplink
    area_address_set("99:1/10", area_table[2]);  // OTHER.ECHO is written under the zone 99 address
    EXPECT_EQ(area_table[1].uplink_index, 3);
    EXPECT_EQ(area_table[1].address_index, 1) << "written under the address of the uplink's zone";
    // 0 means that no uplink is named, as 99:1/10 is one of our own addresses. The export then has
    // to choose one by zone.
    EXPECT_EQ(area_table[2].uplink_index, 0);
    EXPECT_EQ(area_table[2].address_index, 3);
    Local e;
    e.attr2 = attr2_echo;
    write_area(dir, 2, {e});
    write_area(dir, 3, {e});
    scan();
    // The first uplink is in the same zone and would also fit, so this shows that the named one is
    // preferred.
    EXPECT_EQ(read_packet(out("00fa0006.OUT")).size(), 1u);
    // Zone 99 is 063 in hex; net 1, node 1 is the second uplink.
    const std::string packet = dir.read("out.063/00010001.OUT");
    ASSERT_EQ(read_packet(packet).size(), 1u) << "the uplink of the zone";
    EXPECT_EQ(get16(reinterpret_cast<const unsigned char*>(packet.data()) + 0), 10) << "from our address in its zone";
    // Each uplink has its own password; B must come from the second one and not from the first in
    // the list.
    EXPECT_EQ(std::string(packet.data() + 26, 8), std::string("B\0\0\0\0\0\0\0", 8));
}

TEST_F(ExportTest, TheRunSaysWhatItDidAndTheExitStatusFollows)
{
    ::testing::internal::CaptureStdout();
    export_mail();
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Exporting mail..."), std::string::npos);
    EXPECT_NE(text.find("No messages exported."), std::string::npos);
    // With nothing to export, the run still counts as a success.
    EXPECT_EQ(mail_exit_status(), 0);

    write_area(dir, 1, {Local{}, Local{}});
    ::testing::internal::CaptureStdout();
    export_mail();
    text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Exported 2 msgs from area #1 NETMAIL."), std::string::npos) << text;
    EXPECT_NE(text.find("Total msgs exported: 2"), std::string::npos);

    // The directory is not there, so the export has no place to write to and must report it.
    config.outbound_dir = dir.file("missing");
    ::testing::internal::CaptureStdout();
    export_mail();
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStderr();
    // Errors are printed when the exit status is asked for, so stderr is captured around this call
    // and not around the export.
    EXPECT_NE(mail_exit_status(), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("does not exist"), std::string::npos);
}

TEST_F(ExportTest, RouteBatRunsWithTheOutboundWhenThereIsOne)
{
    std::filesystem::create_directory(dir.file("bin"));
    // printf repeats its format for each argument, so a second argument would give a second pair
    // of brackets. The comparison at the end thus proves that exactly one was passed.
    dir.write("bin/ROUTE.BAT", "printf '[%s]' \"$@\" > " + dir.file("route.log") + "\n");
    const char* old_path = std::getenv("PATH");
    // Copied at once, because a later setenv may make the pointer from getenv invalid.
    const std::string saved = old_path ? old_path : "";
    const char* old_comspec = std::getenv("COMSPEC");
    const std::string saved_comspec = old_comspec ? old_comspec : "";
    // The test's directory comes first, so its ROUTE.BAT is found ahead of others, while the rest
    // of the path stays usable.
    setenv("PATH", (dir.file("bin") + ":" + saved).c_str(), 1);
    unsetenv("COMSPEC");
    ::testing::internal::CaptureStdout();
    export_mail();
    ::testing::internal::GetCapturedStdout();
    // The environment belongs to the whole process, so it is put back before the check, which
    // leaves it restored even when the check fails.
    setenv("PATH", saved.c_str(), 1);
    // Only whether the old pointer was null is asked here; the value comes from the copy. A
    // COMSPEC that was not set stays unset.
    if (old_comspec)
        setenv("COMSPEC", saved_comspec.c_str(), 1);
    EXPECT_EQ(dir.read("route.log"), "[" + dir.file("out") + "]");
}
