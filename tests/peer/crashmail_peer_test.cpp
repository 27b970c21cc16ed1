// Packets against crashmail: what penmark scans out, crashmail tosses into *.MSG without
// complaint; what crashwrite writes and what crashmail scans out (with SEEN-BY and PATH),
// penmark tosses into its base. Penmark runs as a mailer's event would start it: no
// terminal, DOMAIL 2 (import) or 4 (export).
#include "peer_mailers.h"
#include "support/mail_base.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include "base/msg_header.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

// Crashmail at 2:250/2, linked with penmark (2:250/1) and a third node (2:250/3) in TEST.ECHO.
Crashmail crashmail_board(const TempDir& dir)
{
    // The two quoted fields of a NODE line are empty here, so neither node has a packet password;
    // the point test below fills in the second. The last argument lists the nodes linked to the
    // echo area.
    return crashmail_system(dir.file("cm"), "2:250/2.0", "NODE 2:250/1.0 \"\" \"\"\nNODE 2:250/3.0 \"\" \"\"\n",
                            "2:250/1.0 2:250/3.0");
}

ProgramRun crashmail(const TempDir& dir, const std::vector<std::string>& args)
{
    // The object is built again from the directory alone, so a test may drop what crashmail_board
    // returned. The board must have been set up in this dir before, or there is no configuration
    // to run with.
    return Crashmail{dir.file("cm")}.run(args);
}

std::vector<MsgFile> msg_files(const TempDir& dir, const std::string& sub)
{
    // The leading :: is needed: inside this namespace the plain name finds only the overload being
    // defined here, which takes two arguments, and the call would not compile.
    return ::msg_files(dir.file(sub));
}

}  // namespace

class CrashmailPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so a machine
        // without the mailer fails here with the reason instead of at some later step.
        ASSERT_TRUE(have("crashmail") && have("crashwrite")) << "crashmail is missing (make deps installs it)";
    }
    // GoogleTest builds a new fixture for each test, so boards, bases and packets of one test
    // never reach the next.
    TempDir dir;
};

TEST_F(CrashmailPeer, CrashmailTossesWhatPenmarkExports)
{
    penmark_board(dir, 4);
    crashmail_board(dir);
    LocalMail net;
    net.to = "Crash Sysop";
    net.subject = "Netmail subject";
    net.text = "\x01MSGID: 2:250/1 00000001\rNetmail to crashmail.\rSecond line.\r";
    LocalMail echo;
    echo.attr2 = attr2_echo;
    echo.to = "All";
    echo.subject = "Echo subject";
    echo.text = "\x01MSGID: 2:250/1 00000002\rEchomail from penmark.\r--- penmark\r * Origin: Board A (2:250/1)\r";
    LocalMail big = echo;
    big.subject = "Packed one";
    big.text = "\x01MSGID: 2:250/1 00000003\r";
    // The loop stops at the first length of 4000 bytes or more. The number in each line makes the
    // lines differ, so a lost, doubled or swapped piece shows when the text is compared.
    for (int i = 0; big.text.size() < 4000; ++i)
        big.text += "Line " + std::to_string(i) + " of a long echomail message.\r";
    big.text += " * Origin: Board A (2:250/1)\r";
    write_local_mail(dir.file("base"), 1, {net});
    write_local_mail(dir.file("base"), 2, {echo});
    {
        // The long one is stored packed, as the save stores long texts of compressed areas.
        std::vector<LocalMail> both{echo, big};
        // This write replaces area 2 instead of adding to it, which is why echo is listed again
        // beside big. One netmail and two echomails remain, the 3 that the export must report.
        write_local_mail(dir.file("base"), 2, both, true);
    }

    const ProgramRun run = run_program(penmark, {"PENMARK.CFG"}, dir.path(), clean_env());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Total msgs exported: 3"), std::string::npos) << run.out;
    // The name is the destination's net and node as four hex digits each: net 250 is 00fa, node 2
    // is 0002. Both areas' mail for that node goes into this one packet.
    ASSERT_TRUE(fs::exists(dir.file("out/00fa0002.OUT")));

    // The copy also changes the extension from .OUT to .pkt, the one under which these tests hand
    // packets to crashmail's inbound.
    fs::copy_file(dir.file("out/00fa0002.OUT"), dir.file("cm/in/00fa0002.pkt"));
    const ProgramRun toss = crashmail(dir, {"TOSS"});
    EXPECT_EQ(toss.status, 0) << toss.out;
    const std::string log = dir.read("cm/log");
    // A log line that begins with % or ! counts as a complaint. The group accepts the start of the
    // log or a line feed before the mark, so the same characters inside a line do no harm.
    EXPECT_EQ(std::regex_search(log, std::regex("(^|\n)[%!]")), false) << log;
    EXPECT_TRUE(msg_files(dir, "cm/bad").empty()) << log;

    const auto netmail = msg_files(dir, "cm/net");
    ASSERT_EQ(netmail.size(), 1u) << log;
    EXPECT_EQ(netmail[0].from, "Sysop Person");
    EXPECT_EQ(netmail[0].to, "Crash Sysop");
    EXPECT_EQ(netmail[0].subject, "Netmail subject");
    EXPECT_NE(netmail[0].text.find("Netmail to crashmail.\rSecond line.\r"), std::string::npos);

    const auto echomail = msg_files(dir, "cm/echo");
    // Fatal, because the lines below index both messages; they also rely on the export order, the
    // short message first and the packed one second.
    ASSERT_EQ(echomail.size(), 2u) << log;
    EXPECT_EQ(echomail[0].subject, "Echo subject");
    EXPECT_EQ(echomail[0].to, "All");
    EXPECT_NE(echomail[0].text.find("Echomail from penmark.\r--- penmark\r * Origin: Board A (2:250/1)\r"),
              std::string::npos)
        << echomail[0].text;
    // In a packet, echomail names its area in a first line AREA:. The tosser must use it to choose
    // the area and take it out of the stored text.
    EXPECT_EQ(echomail[0].text.find("AREA:"), std::string::npos);
    EXPECT_NE(echomail[1].text.find(big.text.substr(26)), std::string::npos) << "the packed text arrives whole";
}

TEST_F(CrashmailPeer, PenmarkTossesWhatCrashmailWrites)
{
    penmark_board(dir, 2);
    crashmail_board(dir);
    dir.write("net.txt", "Netmail from crashwrite.\nSecond line.\n");
    dir.write("echo.txt", "Echomail from crashwrite.\n");
    const std::string in = dir.file("in");
    ProgramRun w = run_program("/usr/bin/crashwrite", {"DIR", in, "FROMNAME", "Crash Sysop", "FROMADDR", "2:250/2", "TONAME",
                                              "Sysop Person", "TOADDR", "2:250/1", "SUBJECT", "Crash netmail",
                                              "TEXT", dir.file("net.txt")},
                               dir.path());
    ASSERT_EQ(w.status, 0) << w.out;
    // The first packet moves to a fixed name before crashwrite writes the second into the same
    // directory. This relies on one file being there, as a further one would be renamed over it.
    for (const auto& e : fs::directory_iterator(in))
        fs::rename(e.path(), dir.file("in/00000001.pkt"));
    // The area is handed over in lower case, unlike TEST.ECHO in the forwarding test, and the
    // message must still land in area 2.
    w = run_program("/usr/bin/crashwrite", {"DIR", in, "FROMNAME", "Crash Sysop", "FROMADDR", "2:250/2", "TONAME", "All",
                                   "SUBJECT", "Crash echo", "AREA", "test.echo", "ORIGIN", "Crash board",
                                   "TOADDR", "2:250/1", "TEXT", dir.file("echo.txt")},
                    dir.path());
    ASSERT_EQ(w.status, 0) << w.out;
    for (const auto& e : fs::directory_iterator(in))
        settle(e.path());

    const ProgramRun run = run_program(penmark, {"PENMARK.CFG"}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fs::is_empty(in)) << "both packets tossed and deleted";

    const auto net = penmark_area(dir, 1);
    ASSERT_EQ(net.size(), 1u);
    EXPECT_STREQ(net[0].header.from.data(), "Crash Sysop");
    EXPECT_STREQ(net[0].header.to.data(), "Sysop Person");
    EXPECT_STREQ(net[0].header.subject.data(), "Crash netmail");
    EXPECT_EQ(net[0].header.orig_node, 2);
    // Compared as a whole and not bit by bit, so a further flag set in attr2 by the import fails
    // the test.
    EXPECT_EQ(net[0].header.attr2, attr2_net);
    // regex_match must cover the whole text, so an unexpected extra line fails. Optional are the
    // INTL line, which names the destination before the origin, and the .0 of the address. The
    // line feeds of net.txt must have become carriage returns.
    EXPECT_TRUE(std::regex_match(net[0].text, std::regex("(\x01INTL 2:250/1 2:250/2\r)?\x01MSGID: 2:250/2(\\.0)? [0-9a-f]{8}\r"
                                                         "Netmail from crashwrite.\rSecond line.\r")))
        << net[0].text;

    const auto echo = penmark_area(dir, 2);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_STREQ(echo[0].header.subject.data(), "Crash echo");
    EXPECT_TRUE(echo[0].header.attr & attr_orphan);
    // The tearline may end in anything up to the carriage return, so crashwrite's version does not
    // matter. No AREA: line may be left before the MSGID.
    EXPECT_TRUE(std::regex_match(echo[0].text, std::regex("\x01MSGID: 2:250/2(\\.0)? [0-9a-f]{8}\r"
                                                          "Echomail from crashwrite.\r--- CrashWrite[^\r]*\r"
                                                          " \\* Origin: Crash board \\(2:250/2(\\.0)?\\)\r")))
        << echo[0].text;
}

TEST_F(CrashmailPeer, PenmarkTossesEchomailThatCrashmailForwards)
{
    penmark_board(dir, 2);
    crashmail_board(dir);
    // A third node posts to TEST.ECHO; crashmail forwards it to penmark with SEEN-BY and PATH.
    dir.write("echo.txt", "Posted on the third node.\n");
    // This packet goes straight into crashmail's inbound, as if node 2:250/3 had delivered it, so
    // crashmail is the one that has to pass it on.
    ProgramRun w = run_program("/usr/bin/crashwrite", {"DIR", dir.file("cm/in"), "FROMNAME", "Third Sysop", "FROMADDR",
                                              "2:250/3", "TONAME", "All", "SUBJECT", "Forwarded", "AREA",
                                              "TEST.ECHO", "ORIGIN", "Third board", "TOADDR", "2:250/2", "TEXT",
                                              dir.file("echo.txt")},
                               dir.path());
    ASSERT_EQ(w.status, 0) << w.out;
    const ProgramRun toss = crashmail(dir, {"TOSS"});
    ASSERT_EQ(toss.status, 0) << toss.out;
    int forwarded = 0;
    for (const auto& e : fs::directory_iterator(dir.file("cm/pkt"))) {
        // dir.read takes a path below the test directory, so the iterator's full path is made
        // relative first.
        const std::string bytes = dir.read(fs::relative(e.path(), dir.path()).string());
        // Both lines are looked for in the raw packet before penmark sees it. Otherwise the later
        // check that SEEN-BY is gone would also pass if crashmail had never written one.
        ASSERT_NE(bytes.find("SEEN-BY: "), std::string::npos);
        ASSERT_NE(bytes.find("\x01PATH: 250/2"), std::string::npos);
        fs::copy_file(e.path(), dir.file("in/" + e.path().filename().string()));
        settle(dir.file("in/" + e.path().filename().string()));
        ++forwarded;
    }
    // Node 3 is linked to the area too but wrote the message, so penmark's link is the only one
    // left to serve and one packet is right.
    ASSERT_EQ(forwarded, 1) << dir.read("cm/log");

    const ProgramRun run = run_program(penmark, {"PENMARK.CFG"}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const auto echo = penmark_area(dir, 2);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_STREQ(echo[0].header.from.data(), "Third Sysop");
    // The packet itself came from node 2, so a 3 here shows that the origin was not taken from the
    // packet's sender.
    EXPECT_EQ(echo[0].header.orig_node, 3) << "from the MSGID";
    EXPECT_TRUE(std::regex_match(echo[0].text, std::regex("\x01MSGID: 2:250/3(\\.0)? [0-9a-f]{8}\r"
                                                          "Posted on the third node.\r--- CrashWrite[^\r]*\r"
                                                          " \\* Origin: Third board \\(2:250/3(\\.0)?\\)\r"
                                                          "\x01PATH: 250/2\r")))
        << "SEEN-BY gone, PATH kept: " << echo[0].text;
}

TEST_F(CrashmailPeer, AHostRoutesHostRoutedNetmailToItsFinalNode)
{
    penmark_board(dir, 4, "2:250/20.0");
    const Crashmail host = crashmail_system(dir.file("cm"), "2:250/0.0",
                                            "NODE 2:250/20.0 \"\" \"\"\nNODE 2:250/102.0 \"\" \"\"\n"
                                            "ROUTE \"*:*/*.*\" \"*:*/*.*\" 2:250/0.0\n",
                                            "2:250/20.0");
    LocalMail net;
    // The message is for node 102 while its packet has to go to the host, node 0. The host knows
    // 102 from its NODE line and must send it on.
    net.node = 102;
    net.orig_node = 20;
    // Or-ed in, so that the netmail flag LocalMail starts with stays set beside the routing flag.
    net.attr2 |= attr2_host_rt;
    net.to = "Node Sysop";
    net.subject = "Via the host";
    net.text = "\x01MSGID: 2:250/20@fidonet 00000001\rRouted by the host.\r";
    write_local_mail(dir.file("base"), 1, {net});
    const ProgramRun run = penmark_run(dir);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    MsgHeader stored;
    // The first header lies at the start of the file. The string from dir.read is a temporary that
    // lives until the end of this statement, long enough for the decoding.
    msg_header_decode(reinterpret_cast<const unsigned char*>(dir.read("base/KDATA.001").data()), stored);
    EXPECT_EQ(stored.dest_node, 102) << "the stored header keeps its destination";
    // Node 0 gives 00fa0000. Sent directly, the message would be in 00fa0066, as 102 is 66 in hex.
    ASSERT_TRUE(fs::exists(dir.file("out/00fa0000.OUT"))) << run.out;

    fs::copy_file(dir.file("out/00fa0000.OUT"), dir.file("cm/in/00fa0000.pkt"));
    const ProgramRun toss = host.run({"TOSS"});
    EXPECT_EQ(toss.status, 0) << toss.out;
    const std::string log = host.log();
    EXPECT_TRUE(msg_files(dir, "cm/net").empty()) << "not the host's own mail: " << log;
    EXPECT_TRUE(msg_files(dir, "cm/bad").empty()) << log;
    EXPECT_NE(log.find("Routing message to 2:250/102.0"), std::string::npos) << log;
    std::vector<PacketMessage> routed;
    // Messages are gathered from whatever packets the host left, so a second copy addressed
    // elsewhere would also be counted.
    for (const std::string& file : files_below(dir.file("cm/out"), {".out"}))
        for (const PacketMessage& m : packet_messages(file_text(file)))
            routed.push_back(m);
    ASSERT_EQ(routed.size(), 1u) << log;
    EXPECT_EQ(routed[0].dest_node, 102);
    EXPECT_EQ(routed[0].subject, "Via the host");
    EXPECT_NE(routed[0].text.find("Routed by the host.\r"), std::string::npos) << routed[0].text;
}

TEST_F(CrashmailPeer, APointsEchomailReachesItsBossesAreaFromThePoint)
{
    // PointPw differs from the boss's POINTPW in letter case only, and the packet must be accepted
    // all the same.
    penmark_board(dir, 4, "2:250/10.1", "UPLINK 2:250/10 PointPw\n");
    // The boss checks the point's packet password and that the point may write to the area.
    const Crashmail boss = crashmail_system(dir.file("cm"), "2:250/10.0",
                                            "NODE 2:250/10.1 \"\" \"POINTPW\"\nNODE 2:250/3.0 \"\" \"\"\n",
                                            "2:250/10.1 2:250/3.0");
    LocalMail echo;
    echo.attr2 = attr2_echo;
    echo.to = "All";
    echo.orig_node = 10;
    echo.orig_point = 1;
    echo.subject = "From the point";
    echo.text = "\x01MSGID: 2:250/10.1@fidonet 00000001\rWritten on a point.\r--- penmark\r"
                " * Origin: The point (2:250/10.1)\r";
    write_local_mail(dir.file("base"), 2, {echo});
    const ProgramRun run = penmark_run(dir);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(dir.file("out/00fa000a.OUT"))) << run.out;

    fs::copy_file(dir.file("out/00fa000a.OUT"), dir.file("cm/in/00fa000a.pkt"));
    const ProgramRun toss = boss.run({"TOSS"});
    EXPECT_EQ(toss.status, 0) << toss.out;
    const std::string log = boss.log();
    EXPECT_NE(log.find("from 2:250/10.1"), std::string::npos) << "the point is seen as the sender: " << log;
    EXPECT_TRUE(msg_files(dir, "cm/bad").empty()) << log;
    const auto area = msg_files(dir, "cm/echo");
    ASSERT_EQ(area.size(), 1u) << log;
    EXPECT_EQ(area[0].subject, "From the point");
    EXPECT_NE(area[0].text.find("Written on a point.\r--- penmark\r * Origin: The point (2:250/10.1)\r"),
              std::string::npos);

    // The boss passes it on to the other node with its own SEEN-BY and PATH.
    std::vector<PacketMessage> forwarded;
    for (const std::string& file : files_below(dir.file("cm/pkt"), {".pkt"}))
        for (const PacketMessage& m : packet_messages(file_text(file)))
            forwarded.push_back(m);
    // Node 3 is the only receiver left: the point wrote the message and must not get it back.
    ASSERT_EQ(forwarded.size(), 1u) << log;
    // SEEN-BY gives the net once for the nodes after it, so 250/3 10 stands for 250/3 and 250/10.
    // The point itself is not listed.
    EXPECT_NE(forwarded[0].text.find("SEEN-BY: 250/3 10\r"), std::string::npos) << forwarded[0].text;
    EXPECT_NE(forwarded[0].text.find("\x01PATH: 250/10\r"), std::string::npos) << forwarded[0].text;
}

TEST_F(CrashmailPeer, AnUplinksPacketWithTheWrongPasswordIsKept)
{
    penmark_board(dir, 2, "2:250/1.0", "UPLINK 2:250/2 RIGHT\n");
    dir.write("net.txt", "Wrong password.\n");
    // The password doubles as the subject, so the one message that arrives tells which packet was
    // let in. The lower case right must match the configured RIGHT.
    for (const char* password : {"WRONG", "right"}) {
        const ProgramRun w = run_program("/usr/bin/crashwrite",
                                         {"DIR", dir.file("in"), "FROMNAME", "Crash Sysop", "FROMADDR", "2:250/2",
                                          "TONAME", "Sysop Person", "TOADDR", "2:250/1", "SUBJECT", password,
                                          "PASSWORD", password, "TEXT", dir.file("net.txt")},
                                         dir.path());
        ASSERT_EQ(w.status, 0) << w.out;
    }
    settle_inbound(dir);
    const ProgramRun run = penmark_run(dir);
    // One refused packet is enough for status 2, although the other packet is still tossed in the
    // same run.
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("from 2:250/2.0 has the wrong password; kept as .BKT"), std::string::npos) << run.err;
    EXPECT_EQ(files_below(dir.file("in"), {".bkt"}).size(), 1u);
    EXPECT_TRUE(files_below(dir.file("in"), {".pkt"}).empty());
    // The refused packet must leave nothing in the base, while the good one is stored and its file
    // removed.
    const auto net = penmark_area(dir, 1);
    ASSERT_EQ(net.size(), 1u);
    EXPECT_STREQ(net[0].header.subject.data(), "right");
}
