// pmnntp with real newsreaders on the demo board, on a free port of 127.0.0.1: slrn in a
// real terminal (tmux) reads a group, shows a thread and posts a follow-up that penmark
// then shows in the area with its REPLY kludge; suck pulls every article; two clients
// post while penmark tosses mail into the same area, and pmcheck finds the base clean.
#include "support/nntp_client.h"
#include "support/packet_builder.h"
#include "support/penmark_board.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <thread>

namespace {

// pmnntp on the board of dir in a tmux pane; port is the one it took.
class NntpServer {
public:
    // Asks for port 0, so the system picks a free one and tests can run side by side, then reads
    // the choice from the line the server prints. GoogleTest's ASSERT macros cannot be used in a
    // constructor, so a failure shows as port staying 0, which each test must check before it
    // connects.
    explicit NntpServer(const TempDir& dir)
        : pane_("sh -c 'cd " + dir.path() + " && exec env -u PENMCFG -u PENMAPP " + PM_BIN_DIR +
                    "/pmnntp --listen 127.0.0.1:0 PENMARK.CFG'",
                80, 25)
    {
        if (!pane_.wait_for(" port "))
            return;
        std::smatch m;
        const std::string text = pane_.capture_text();
        // The pattern matches the whole announcement, not just " port ", so another number on the
        // screen cannot be taken for the port.
        if (std::regex_search(text, m, std::regex("newsgroups on 127\\.0\\.0\\.1 port ([0-9]+)")))
            port = static_cast<uint16_t>(std::stoi(m[1]));
    }
    uint16_t port = 0;

private:
    // The server runs inside this session, so the NntpServer object has to stay in scope for as
    // long as clients talk to it.
    TmuxSession pane_;
};

// Has to return void because ASSERT_EQ leaves the function with a plain return.
void make_demo(const TempDir& dir)
{
    ASSERT_EQ(run_program(std::string(PM_BIN_DIR) + "/mkdemo", {dir.path()}, dir.path()).status, 0);
}

TEST(NntpE2e, SlrnReadsAThreadAndPostsAFollowUpThatPenmarkShows)
{
    ASSERT_TRUE(TmuxSession::available()) << "tmux is missing (make deps installs it)";
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/slrn")) << "slrn is missing (make deps installs it)";
    TempDir dir;
    make_demo(dir);
    NntpServer server(dir);
    ASSERT_NE(server.port, 0);
    // slrn replaces %s by the name of the draft. The editor is a script that appends and exits, so
    // the follow-up needs no typing in an editor.
    dir.write("slrnrc", "set username \"sysop\"\nset hostname \"board.invalid\"\nset realname \"Sysop Demo\"\n"
                        "set editor_command \"sh " + dir.file("editor.sh") + " '%s'\"\n");
    // The editor adds the answer below the quote slrn wrote.
    dir.write("editor.sh", "printf '\\nAnswered from slrn, over NNTP.\\n' >> \"$1\"\n");
    {
        // HOME points into the test's directory, which keeps the user's own slrn settings out, and
        // --create makes a new newsrc from the server's groups. The enclosing block ends the slrn
        // session before penmark is started on the same board.
        TmuxSession slrn("env HOME=" + dir.path() + " slrn -h 127.0.0.1:" + std::to_string(server.port) + " -f " +
                             dir.file("newsrc") + " --create -i " + dir.file("slrnrc"),
                         80, 25);
        ASSERT_TRUE(slrn.wait_for("os2prog")) << slrn.capture_text();
        EXPECT_TRUE(slrn.wait_for("fn_sysop"));
        slrn.send_keys("Space");
        ASSERT_TRUE(slrn.wait_for("Group: os2prog")) << slrn.capture_text();
        ASSERT_TRUE(slrn.wait_for("Compiler bug in the large model"));
        slrn.send_keys("Down Space");
        // The article, and its thread drawn as a tree above it.
        ASSERT_TRUE(slrn.wait_for("Crash mail to the host works")) << slrn.capture_text();
        // The branch sign is drawn only when slrn has linked an answer to its parent, so it shows
        // that the server's references work.
        EXPECT_TRUE(slrn.wait_for("├─>")) << slrn.capture_text();
        EXPECT_TRUE(slrn.wait_for("From: Piet de Vries <Piet_de_Vries@p3.f1017.n280.z2.fidonet.org>"));
        slrn.send_keys("f");
        // Each prompt is waited for before its answer is sent. A key sent too early could be taken
        // as a command by the screen before it.
        ASSERT_TRUE(slrn.wait_for("want to followup?")) << slrn.capture_text();
        slrn.send_keys("y");
        ASSERT_TRUE(slrn.wait_for("Post the message?")) << slrn.capture_text();
        slrn.send_keys("y");
        ASSERT_TRUE(slrn.wait_for("Posting...done.")) << slrn.capture_text();
        slrn.send_keys("q");
    }

    // penmark finds it at the end of the area, with the MSGID of the message answered.
    write_penmark_run(dir);
    TmuxSession pm("sh " + dir.file("run.sh"), 80, 25);
    ASSERT_TRUE(pm.wait_for(" Main Menu "));
    pm.send_keys("r");
    ASSERT_TRUE(pm.wait_for("in Area #2")) << pm.capture_text();
    pm.send_keys("C-End");
    // The demo area holds 132 messages, so the follow-up must be the 133rd and last.
    ASSERT_TRUE(pm.wait_for("| #133 of 133")) << pm.capture_text();
    EXPECT_TRUE(pm.wait_for("Answered from slrn, over NNTP."));
    EXPECT_TRUE(pm.wait_for("Re: Compiler bug in the large model"));
    EXPECT_TRUE(pm.wait_for("* Origin: The Penmark Demo Board, somewhere on the net (2:250/101)"));
    pm.send_keys("C-t");
    EXPECT_TRUE(pm.wait_for("☺REPLY: 2:280/1017.3 2cda7006")) << pm.capture_text();
    pm.send_keys("q");
    ASSERT_TRUE(pm.wait_for(" Main Menu "));
    pm.send_keys("Escape");
    EXPECT_TRUE(pm.wait_for("EXITED 0"));
}

TEST(NntpE2e, SuckPullsEveryArticleOfTheDemoBoard)
{
    TempDir dir;
    make_demo(dir);
    NntpServer server(dir);
    ASSERT_NE(server.port, 0);
    NntpClient client{Socket()};
    ASSERT_TRUE(client.connect("127.0.0.1", server.port));
    ASSERT_EQ(client.greeting().code, 200);
    const NntpResponse groups = client.ask("LIST ACTIVE");
    ASSERT_EQ(groups.code, 215);
    std::string newsrc;
    size_t served = 0;
    for (const std::string& line : groups.lines) {
        const std::string name = line.substr(0, line.find(' '));
        // Builds suck's list of groups from the server's own answer. The 0 stands for the last
        // article already fetched, so suck begins each group at its start.
        newsrc += name + " 0\n";
        const NntpResponse g = client.ask("GROUP " + name);
        // The reply text begins with the number of articles, and stoul stops at the first
        // character that is not a digit, so the rest of the line does no harm.
        served += std::stoul(g.line);
    }
    // The sizes of the five demo groups, 300 articles in all. It also guards the later
    // comparisons, which would pass with nothing served and nothing fetched.
    ASSERT_EQ(served, 132u + 113u + 50u + 3u + 2u);

    std::filesystem::create_directories(dir.file("suck/msgs"));
    std::filesystem::create_directories(dir.file("suck/tmp"));
    dir.write("suck/sucknewsrc", newsrc);
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/suck")) << "suck is missing (make deps installs it)";
    // The timeout command ends a suck that hangs after 120 seconds and returns a non-zero status,
    // so the test fails instead of blocking. With -m suck writes one file per article into the -dm
    // directory, and the count below rests on that.
    const ProgramRun run = run_program("/usr/bin/timeout",
                                       {"120", "/usr/bin/suck", "127.0.0.1", "-N", std::to_string(server.port), "-dd",
                                        dir.file("suck"), "-dm", dir.file("suck/msgs"), "-dt", dir.file("suck/tmp"),
                                        "-m", "-c"},
                                       dir.file("suck"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::set<std::string> ids;
    size_t files = 0;
    bool packed_text_whole = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("suck/msgs"))) {
        ++files;
        const std::string article = dir.read("suck/msgs/" + entry.path().filename().string());
        std::smatch m;
        // The leading line break ties the match to the start of a header line, so a Message-ID
        // quoted inside a line is not taken.
        ASSERT_TRUE(std::regex_search(article, m, std::regex("\nMessage-ID: (<[^>\n]+>)"))) << entry.path();
        ids.insert(m[1]);
        // Looks for readable words from a message stored packed; finding them in any one article
        // shows that the server unpacks before it sends.
        packed_text_whole = packed_text_whole || article.find("Packed: this text is stored compressed") != std::string::npos;
    }
    EXPECT_EQ(files, served);
    // The number of files alone would not notice one article fetched twice in place of another.
    // The set counts different Message-IDs, so the two checks together mean each article came
    // exactly once.
    EXPECT_EQ(ids.size(), served) << "every article once";
    EXPECT_TRUE(packed_text_whole);
}

TEST(NntpE2e, TwoClientsPostWhilePenmarkTossesAndPmcheckFindsTheBaseClean)
{
    TempDir dir;
    make_demo(dir);
    // A packet of echomail for OS2PROG, tossed by penmark without a terminal.
    std::filesystem::create_directory(dir.file("in"));
    std::vector<TestPacked> mail(200);
    for (size_t i = 0; i < mail.size(); ++i) {
        mail[i].dest_node = 101;
        mail[i].to = "All";
        mail[i].subject = "Tossed " + std::to_string(i);
        // Every message gets its own MSGID, so none is a duplicate of another. to_string prints
        // decimal, so they run from 4096 to 4295.
        mail[i].text = "AREA:OS2PROG\r\x01MSGID: 2:250/2 " + std::to_string(0x1000 + i) + "\rTossed text.\r"
                       " * Origin: Elsewhere (2:250/2)\rSEEN-BY: 250/2 101\r";
    }
    dir.write("in/00000001.PKT", test_packet(mail, test_packet_header(2, 250, 101)));
    // The toss leaves packets younger than three seconds alone, so the file is dated back a minute
    // instead of making the test wait.
    std::filesystem::last_write_time(dir.file("in/00000001.PKT"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    // The toss gets a configuration of its own, the board's plus the inbound directory and the
    // mail action. The server goes on with PENMARK.CFG, and both work on the same message base.
    dir.write("TOSS.CFG", dir.read("PENMARK.CFG") + "INBOUND " + dir.file("in") + "\r\nDOMAIL 2\r\n");
    NntpServer server(dir);
    ASSERT_NE(server.port, 0);

    // Shared by the main thread and both posters, hence atomic. The posters hold them by
    // reference, so both threads must be joined before the test leaves this scope.
    std::atomic<bool> tossing{true};
    std::atomic<int> posted{0};
    // Body of both posting threads, each with a connection of its own. An ASSERT here ends only
    // that poster; the failure is still recorded for the test.
    auto poster = [&](const std::string& who) {
        NntpClient c{Socket()};
        ASSERT_TRUE(c.connect("127.0.0.1", server.port));
        ASSERT_EQ(c.greeting().code, 200);
        // At least ten posts each, and on while the toss runs (at most 300).
        for (int i = 0; i < 300 && (i < 10 || tossing); ++i) {
            const NntpResponse r = c.post("Newsgroups: os2prog\nSubject: " + who + " " + std::to_string(i) +
                                          "\nReferences: <2cda7006@2.280.1017.3>\n\nPosted by " + who + ".\n");
            ASSERT_EQ(r.code, 240) << r.line;
            // Counted only after the server has answered 240, so posted is the number of articles
            // the server has accepted and the area must really hold.
            ++posted;
            // Selecting the group again after each post makes the server look at an area that
            // penmark may be changing at that moment.
            ASSERT_EQ(c.ask("GROUP os2prog").code, 211);
        }
    };
    std::thread one(poster, std::string("one"));
    std::thread two(poster, std::string("two"));
    // Runs in the main thread and returns when the toss is over, while both posters keep writing.
    const ProgramRun toss = run_program(PM_BIN_DIR "/penmark", {"TOSS.CFG"}, dir.path(),
                                        {{"PENMCFG", ""}, {"PENMAPP", ""}, {"KPATH", ""}, {"COMSPEC", ""}});
    // Must come before the joins. Otherwise the posters would go on to their limit of 300 posts.
    tossing = false;
    one.join();
    two.join();
    EXPECT_EQ(toss.status, 0) << toss.out << toss.err;
    EXPECT_NE(toss.out.find("Total msgs imported: 200"), std::string::npos) << toss.out;

    NntpClient c{Socket()};
    ASSERT_TRUE(c.connect("127.0.0.1", server.port));
    ASSERT_EQ(c.greeting().code, 200);
    const NntpResponse g = c.ask("GROUP os2prog");
    // Nothing may be lost or overwritten by either side: with ten posts from each client the area
    // must hold 132 + 200 + 20 = 352.
    EXPECT_EQ(std::stoul(g.line), 132u + 200u + static_cast<unsigned>(posted));
    const NntpResponse over = c.ask("XOVER 133-");
    size_t ours = 0;
    // Overview fields are separated by tabs, so a tab before the name ties the match to the start
    // of a field, here a subject such as "one 7". Tossed mail has subjects beginning with "Tossed"
    // and is not counted.
    for (const std::string& line : over.lines)
        ours += line.find("\tone ") != std::string::npos || line.find("\ttwo ") != std::string::npos;
    EXPECT_EQ(ours, static_cast<size_t>(posted.load()));
    // Run last, when the toss has ended and both posters have been joined, so that no write is
    // under way during the check.
    const ProgramRun check = run_program(PM_BIN_DIR "/pmcheck", {dir.path()}, dir.path());
    EXPECT_EQ(check.status, 0) << check.out << check.err;
}

}  // namespace

namespace {

// Each failure must end the server with its own status and say why on stderr: 2 for a wrong
// command line or an address it cannot listen on, 3 for a configuration file it cannot open, 1 for
// a configuration it cannot work with.
TEST(NntpE2e, CommandLineAndStartUpFailures)
{
    TempDir dir;
    const std::string pmnntp = PM_BIN_DIR "/pmnntp";
    // Blank values keep the settings of whoever runs the tests from leading pmnntp to another
    // configuration.
    const std::vector<std::pair<std::string, std::string>> env = {{"PENMCFG", ""}, {"PENMAPP", ""}, {"KPATH", ""}};
    ProgramRun run = run_program(pmnntp, {"--help"}, dir.path(), env);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: pmnntp [--listen HOST:PORT]"), std::string::npos);
    run = run_program(pmnntp, {"--version"}, dir.path(), env);
    EXPECT_EQ(run.out, "pmnntp (Penmark) 1.20\n");
    // An address without a port, an unknown option, a client limit of zero and too many plain
    // arguments.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--listen", "nowhere"},
                                                std::vector<std::string>{"--frobnicate"},
                                                std::vector<std::string>{"--max-clients", "0"},
                                                std::vector<std::string>{"a", "b", "c"}}) {
        run = run_program(pmnntp, bad, dir.path(), env);
        EXPECT_EQ(run.status, 2) << bad[0];
        EXPECT_NE(run.err.find("usage: pmnntp"), std::string::npos) << run.err;
    }
    run = run_program(pmnntp, {}, dir.path(), env);
    EXPECT_EQ(run.status, 3) << "no configuration";
    EXPECT_NE(run.err.find("Can't open ctl file"), std::string::npos) << run.err;

    dir.write("NONAME.CFG", "ADDRESS 2:250/1\r\n");
    run = run_program(pmnntp, {"NONAME.CFG"}, dir.path(), env);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("name and/or user # missing in " + dir.file("NONAME.CFG")), std::string::npos) << run.err;

    TempDir demo;
    make_demo(demo);
    // The line is appended to a working configuration, so the area file is the one thing wrong and
    // the message can come from nothing else.
    demo.write("NOAREAS.CFG", demo.read("PENMARK.CFG") + "MSGAREAS NOSUCH.BB2\r\n");
    run = run_program(pmnntp, {"NOAREAS.CFG"}, demo.path(), env);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("area file NOSUCH.BB2 not found"), std::string::npos) << run.err;

    // A port another program holds.
    Socket taken;
    std::string error;
    // Port 0 lets the system choose. The socket stays open until the end of the test, so pmnntp is
    // certain to find the port in use.
    ASSERT_EQ(socket_listen("127.0.0.1", 0, taken, error), 0);
    run = run_program(pmnntp, {"--listen", "127.0.0.1:" + std::to_string(taken.local_port()), "PENMARK.CFG"},
                      demo.path(), env);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot listen on 127.0.0.1:"), std::string::npos) << run.err;
}

}  // namespace
