// End to end over binkd on the loopback: board A scans out with DOMAIL 4, its binkd polls
// board B's binkd on 127.0.0.1, and board B tosses what arrived with DOMAIL 2.
#include "peer_mailers.h"
#include "support/mail_base.h"

TEST(BinkdPeer, MailCrossesFromOneBoardToTheOther)
{
    ASSERT_TRUE(have("binkd")) << "binkd is missing (make deps installs it)";
    TempDir a, b, both;
    // The two boards differ in their DOMAIL value: 4 makes board A scan its mail out, 2 makes
    // board B toss what it receives.
    penmark_board(a, 4, "2:250/1.0");
    penmark_board(b, 2, "2:250/2.0");
    LocalMail net;
    net.to = "Sysop Person";
    net.subject = "Over binkd";
    net.text = "\x01MSGID: 2:250/1 00000001\rNetmail across the loopback.\r";
    LocalMail echo;
    echo.attr2 = attr2_echo;
    echo.to = "All";
    echo.subject = "Echo over binkd";
    echo.text = "Echomail across the loopback.\r * Origin: Board A (2:250/1)\r";
    // The same netmail is stored twice, MSGID included. Both copies have to arrive, so neither may
    // be dropped as a duplicate.
    write_local_mail(a.file("base"), 1, {net, net});
    write_local_mail(a.file("base"), 2, {echo});
    ProgramRun run = penmark_run(a);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The name is net and node in hexadecimal: 250 is 00fa and 2 is 0002.
    ASSERT_TRUE(fs::exists(a.file("out/00fa0002.OUT")));

    // The server delivers straight into board B's inbound directory, where the toss below picks
    // the mail up. Its outbound directory is a separate, empty one, so mail flows only from the
    // caller.
    BinkdSystem server{both.file("B"), "2:250/2", both.file("B/out"), b.file("in"), 0, {{"2:250/1", 0}}};
    fs::create_directories(server.outbound);
    const auto listening = binkd_server(server);
    ASSERT_TRUE(listening) << file_text(server.log());
    // Set up after the server has started, because the caller needs server.port to reach it.
    BinkdSystem caller{both.file("A"), "2:250/1", a.file("out"), both.file("A/in"), 0, {{"2:250/2", server.port}}};
    fs::create_directories(caller.inbound);
    const ProgramRun poll = binkd_poll(caller, "2:250/2");
    EXPECT_EQ(poll.status, 0) << file_text(caller.log());
    EXPECT_FALSE(fs::exists(a.file("out/00fa0002.OUT"))) << "sent and removed by the mailer";

    int received = 0;
    for (const auto& e : fs::directory_iterator(b.file("in"))) {
        EXPECT_EQ(e.path().extension(), ".pkt");
        ++received;
    }
    // Two netmails and one echomail travel in a single packet.
    ASSERT_EQ(received, 1) << file_text(server.log());
    settle_inbound(b);

    run = penmark_run(b);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const auto netmail = penmark_area(b, 1);
    ASSERT_EQ(netmail.size(), 2u);
    for (const StoredMail& m : netmail) {
        EXPECT_STREQ(m.header.from.data(), "Sysop Person");
        EXPECT_STREQ(m.header.subject.data(), "Over binkd");
        // The text must match to the byte, with the MSGID line and the carriage returns.
        EXPECT_EQ(m.text, net.text);
        EXPECT_EQ(m.header.orig_node, 1);
    }
    const auto echomail = penmark_area(b, 2);
    ASSERT_EQ(echomail.size(), 1u);
    EXPECT_STREQ(echomail[0].header.to.data(), "All");
    EXPECT_STREQ(echomail[0].header.subject.data(), "Echo over binkd");
    EXPECT_EQ(echomail[0].text, echo.text);
}

TEST(BinkdPeer, TheBossesNetmailReachesItsPointWhichTossesIt)
{
    ASSERT_TRUE(have("binkd")) << "binkd is missing (make deps installs it)";
    TempDir boss, point, both;
    penmark_board(boss, 4, "2:250/10.0");
    penmark_board(point, 2, "2:250/10.1");
    LocalMail net;
    // Boss and point share node number 10, so only the point number tells the receiver from the
    // sender.
    net.node = 10;
    net.point = 1;
    net.orig_node = 10;
    net.to = "Sysop Person";
    net.subject = "To my point";
    net.text = "\x01TOPT 1\r\x01MSGID: 2:250/10@fidonet 00000001\rFor the point only.\r";
    write_local_mail(boss.file("base"), 1, {net});
    ProgramRun run = penmark_run(boss);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // Mail for a point goes into a directory named after its boss, 00fa000a for net 250 node 10,
    // and the file name is the point number in eight digits.
    ASSERT_TRUE(fs::exists(boss.file("out/00fa000a.pnt/00000001.OUT"))) << "where binkd looks for a point's mail";

    // Here the boss listens and the point calls, so the mail flows from the server to the caller,
    // the other way round than between the two boards above.
    BinkdSystem server{both.file("boss"), "2:250/10", boss.file("out"), both.file("boss/in"), 0, {{"2:250/10.1", 0}}};
    fs::create_directories(server.inbound);
    const auto listening = binkd_server(server);
    ASSERT_TRUE(listening) << file_text(server.log());
    BinkdSystem caller{both.file("point"), "2:250/10.1", point.file("out"), point.file("in"), 0,
                       {{"2:250/10", server.port}}};
    const ProgramRun poll = binkd_poll(caller, "2:250/10");
    EXPECT_EQ(poll.status, 0) << file_text(caller.log());
    // The file is gone from the boss's side once the point has fetched it.
    EXPECT_FALSE(fs::exists(boss.file("out/00fa000a.pnt/00000001.OUT"))) << file_text(server.log());
    settle_inbound(point);

    run = penmark_run(point);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const auto netmail = penmark_area(point, 1);
    ASSERT_EQ(netmail.size(), 1u) << run.out;
    EXPECT_EQ(netmail[0].text, net.text);
    // The point number has to survive the packet and the toss, or the mail would seem to be for
    // the boss.
    EXPECT_EQ(netmail[0].header.dest_point, 1);
    EXPECT_EQ(netmail[0].header.orig_node, 10);
}
