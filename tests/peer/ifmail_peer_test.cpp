// ifmail's tosser (iftoss, Debian's ifgate) reads what penmark scans out: the packet's
// addresses, then every message field by field as the mail or news article it makes of it.
// The articles go to two small scripts in place of sendmail and rnews.
#include "peer_mailers.h"
#include "support/mail_base.h"

namespace {

const std::string iftoss = "/usr/lib/ifmail/iftoss";

// iftoss at address, its configuration, log and data in dir/if; mail and news into
// dir/if/mail and dir/if/news.
void ifmail_system(const TempDir& dir, const std::string& address)
{
    const std::string root = dir.file("if");
    // These calls also create dir/if itself, where the scripts, the area list and the
    // configuration are written next.
    fs::create_directories(root + "/in");
    fs::create_directories(root + "/out");
    for (const char* kind : {"mail", "news"}) {
        // Each call of a script appends a line of === and its arguments, then the article from
        // standard input. Because of >> several articles collect in one file, which the test reads
        // afterwards.
        dir.write(std::string("if/") + kind + ".sh",
                  "#!/bin/sh\n{ echo \"=== $*\"; cat; } >> " + root + "/" + kind + "\n");
        // The files are written as plain text, and iftoss can start them only with the execute
        // permission.
        fs::permissions(root + "/" + kind + ".sh", fs::perms::owner_all);
    }
    // Maps the echo area to the newsgroup name that the Newsgroups header is checked for below.
    dir.write("if/Areas", "TEST.ECHO fido.test.echo\n");
    // Apart from the character tables, every path lies below dir/if, so a run leaves the system's
    // own ifmail data alone. The domtrans line turns the domain fidonet into ftn, as in
    // f10.n250.z2.ftn.
    dir.write("if/config", "logfile " + root + "/log\ndebugfile " + root + "/debug\nverbose 0\naddress " + address +
                               "@fidonet\nmyfqdn example.org\ninbound " + root + "/in\noutbound " + root +
                               "/out\ndomtrans .fidonet .ftn\ndatabase " + root + "/ifdbm\nsequencer " + root +
                               "/seq\nareas " + root + "/Areas\nmaptabdir /usr/lib/ifmail/maptabs\n"
                               "defaultftnchar cp437\ndefaultrfcchar iso-8859-1\nsendmail " + root +
                               "/mail.sh $F $T\nrnews " + root + "/news.sh\nmsgidbm " + root + "/ifmsgids\n");
}

}  // namespace

TEST(IfmailPeer, IftossReadsAPointsPacketFieldByField)
{
    ASSERT_TRUE(fs::exists(iftoss)) << "iftoss is missing (make deps installs ifmail's ifgate)";
    TempDir dir;
    penmark_board(dir, 4, "2:250/10.1", "UPLINK 2:250/10 Secret\n");
    ifmail_system(dir, "2:250/10");
    LocalMail net;
    net.node = 10;
    // The boss and its point share node number 10; only orig_point tells the sender from the
    // receiver.
    net.orig_node = 10;
    net.orig_point = 1;
    net.attr |= attr_private | attr_kill;
    net.to = "Boss Sysop";
    net.subject = "Netmail subject";
    // The literal is split after \x01 because F is a hex digit: written together, the escape would
    // take it in and become \x1F. The M of MSGID is no hex digit and needs no split.
    net.text = "\x01" "FMPT 1\r\x01MSGID: 2:250/10.1@fidonet 0000abcd\rNetmail from the point.\rSecond line.\r";
    LocalMail echo;
    echo.attr2 = attr2_echo;
    echo.orig_node = 10;
    echo.orig_point = 1;
    echo.to = "All";
    echo.subject = "Echo subject";
    echo.text = "\x01MSGID: 2:250/10.1@fidonet 0000abce\rEchomail from the point.\r--- penmark\r"
                " * Origin: The point (2:250/10.1)\r";
    write_local_mail(dir.file("base"), 1, {net});
    write_local_mail(dir.file("base"), 2, {echo});
    const ProgramRun run = penmark_run(dir);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string packet = dir.file("out/00fa000a.OUT");
    ASSERT_TRUE(fs::exists(packet)) << run.out;

    // iftoss reads the packet from standard input, so a shell is used for the redirection.
    const ProgramRun toss = run_program("/bin/sh", {"-c", iftoss + " -I " + dir.file("if/config") + " < " + packet},
                                        dir.path());
    // Read before the status is checked, so that a failed toss shows the log in its message.
    const std::string log = dir.read("if/log");
    ASSERT_EQ(toss.status, 0) << toss.out << toss.err << log;
    EXPECT_NE(log.find("packet from node 2:250/10.1"), std::string::npos) << "the 2+ header's point: " << log;
    EXPECT_NE(log.find("to node 2:250/10"), std::string::npos) << log;
    EXPECT_NE(log.find("1 echomail, 1 netmail messages processed"), std::string::npos) << log;

    const std::string mail = dir.read("if/mail");
    // The address is built from the node's parts, smallest first: 2:250/10 becomes f10.n250.z2,
    // and the spaces of the name become dots. The sender below has p1 in front for its point.
    EXPECT_NE(mail.find("\nTo: Boss Sysop <Boss.Sysop@f10.n250.z2.ftn>\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\nFrom: Sysop Person <Sysop.Person@p1.f10.n250.z2.ftn>\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\nSubject: Netmail subject\n"), std::string::npos) << mail;
    // The text searched for ends before the time zone, so the zone of the machine does not matter.
    EXPECT_NE(mail.find("\nDate: Thu, 24 Dec 2026 07:00:00"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\nX-FTN-MSGID: 2:250/10.1@fidonet 0000abcd\n"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\nX-FTN-FLAGS: PVT\n"), std::string::npos) << "Kill/Sent and Local stay home: " << mail;
    // The empty line ends the headers, so the body must start with the first written line: no FMPT
    // or MSGID line may be left in it.
    EXPECT_NE(mail.find("\n\nNetmail from the point.\nSecond line.\n"), std::string::npos) << mail;

    const std::string news = dir.read("if/news");
    EXPECT_NE(news.find("\nNewsgroups: fido.test.echo\n"), std::string::npos) << news;
    EXPECT_NE(news.find("\nSubject: Echo subject\n"), std::string::npos) << news;
    EXPECT_NE(news.find("\nX-FTN-MSGID: 2:250/10.1@fidonet 0000abce\n"), std::string::npos) << news;
    // The origin line has become a header of its own, without the * Origin: in front.
    EXPECT_NE(news.find("\nX-FTN-Origin: The point (2:250/10.1)\n"), std::string::npos) << news;
    EXPECT_NE(news.find("\nX-FTN-SEEN-BY: 250/10\n"), std::string::npos) << news;
    EXPECT_NE(news.find("\n\nEchomail from the point.\n"), std::string::npos) << news;
}
