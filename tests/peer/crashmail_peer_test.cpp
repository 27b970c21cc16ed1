// Packets against crashmail: what penmark scans out, crashmail tosses into *.MSG without
// complaint; what crashwrite writes and what crashmail scans out (with SEEN-BY and PATH),
// penmark tosses into its base. Penmark runs as a mailer's event would start it: no
// terminal, DOMAIL 2 (import) or 4 (export).
#include "peer_boards.h"
#include "support/mail_base.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include "base/msg_header.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

class CrashmailPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(have("crashmail") && have("crashwrite")) << "crashmail is missing (make deps installs it)";
    }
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
    for (int i = 0; big.text.size() < 4000; ++i)
        big.text += "Line " + std::to_string(i) + " of a long echomail message.\r";
    big.text += " * Origin: Board A (2:250/1)\r";
    write_local_mail(dir.file("base"), 1, {net});
    write_local_mail(dir.file("base"), 2, {echo});
    {
        // The long one is stored packed, as the save stores long texts of compressed areas.
        std::vector<LocalMail> both{echo, big};
        write_local_mail(dir.file("base"), 2, both, true);
    }

    const ProgramRun run = run_program(penmark, {"PENMARK.CFG"}, dir.path(), clean_env());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Total msgs exported: 3"), std::string::npos) << run.out;
    ASSERT_TRUE(fs::exists(dir.file("out/00fa0002.OUT")));

    fs::copy_file(dir.file("out/00fa0002.OUT"), dir.file("cm/in/00fa0002.pkt"));
    const ProgramRun toss = crashmail(dir, {"TOSS"});
    EXPECT_EQ(toss.status, 0) << toss.out;
    const std::string log = dir.read("cm/log");
    EXPECT_EQ(std::regex_search(log, std::regex("(^|\n)[%!]")), false) << log;
    EXPECT_TRUE(msg_files(dir, "cm/bad").empty()) << log;

    const auto netmail = msg_files(dir, "cm/net");
    ASSERT_EQ(netmail.size(), 1u) << log;
    EXPECT_EQ(netmail[0].from, "Sysop Person");
    EXPECT_EQ(netmail[0].to, "Crash Sysop");
    EXPECT_EQ(netmail[0].subject, "Netmail subject");
    EXPECT_NE(netmail[0].text.find("Netmail to crashmail.\rSecond line.\r"), std::string::npos);

    const auto echomail = msg_files(dir, "cm/echo");
    ASSERT_EQ(echomail.size(), 2u) << log;
    EXPECT_EQ(echomail[0].subject, "Echo subject");
    EXPECT_EQ(echomail[0].to, "All");
    EXPECT_NE(echomail[0].text.find("Echomail from penmark.\r--- penmark\r * Origin: Board A (2:250/1)\r"),
              std::string::npos)
        << echomail[0].text;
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
    for (const auto& e : fs::directory_iterator(in))
        fs::rename(e.path(), dir.file("in/00000001.pkt"));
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
    EXPECT_EQ(net[0].header.attr2, attr2_net);
    EXPECT_TRUE(std::regex_match(net[0].text, std::regex("(\x01INTL 2:250/1 2:250/2\r)?\x01MSGID: 2:250/2(\\.0)? [0-9a-f]{8}\r"
                                                         "Netmail from crashwrite.\rSecond line.\r")))
        << net[0].text;

    const auto echo = penmark_area(dir, 2);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_STREQ(echo[0].header.subject.data(), "Crash echo");
    EXPECT_TRUE(echo[0].header.attr & attr_orphan);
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
        const std::string bytes = dir.read(fs::relative(e.path(), dir.path()).string());
        ASSERT_NE(bytes.find("SEEN-BY: "), std::string::npos);
        ASSERT_NE(bytes.find("\x01PATH: 250/2"), std::string::npos);
        fs::copy_file(e.path(), dir.file("in/" + e.path().filename().string()));
        settle(dir.file("in/" + e.path().filename().string()));
        ++forwarded;
    }
    ASSERT_EQ(forwarded, 1) << dir.read("cm/log");

    const ProgramRun run = run_program(penmark, {"PENMARK.CFG"}, dir.path(), clean_env());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const auto echo = penmark_area(dir, 2);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_STREQ(echo[0].header.from.data(), "Third Sysop");
    EXPECT_EQ(echo[0].header.orig_node, 3) << "from the MSGID";
    EXPECT_TRUE(std::regex_match(echo[0].text, std::regex("\x01MSGID: 2:250/3(\\.0)? [0-9a-f]{8}\r"
                                                          "Posted on the third node.\r--- CrashWrite[^\r]*\r"
                                                          " \\* Origin: Third board \\(2:250/3(\\.0)?\\)\r"
                                                          "\x01PATH: 250/2\r")))
        << "SEEN-BY gone, PATH kept: " << echo[0].text;
}
