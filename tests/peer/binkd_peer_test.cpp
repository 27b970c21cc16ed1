// End to end over binkd on the loopback: board A scans out with DOMAIL 4, its binkd polls
// board B's binkd on 127.0.0.1, and board B tosses what arrived with DOMAIL 2.
#include "peer_boards.h"
#include "support/mail_base.h"
#include "support/wait_until.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A program started in the background, its output in a file, ended when this goes.
class Background {
public:
    Background(const std::vector<std::string>& argv, const std::string& log)
    {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, args[0], &files, nullptr, args.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Background()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

std::string binkd_config(const TempDir& dir, const char* board, const char* own, const char* peer, int listen,
                         int peer_port)
{
    const std::string root = dir.file(board);
    fs::create_directories(root + "/tmp");
    return "domain fidonet " + root + "/out 2\naddress " + own + "@fidonet\nsysname \"Board " + board +
           "\"\nsysop \"Sysop\"\nlocation \"Loopback\"\nnodeinfo 300,TCP,BINKP\ninbound " + root +
           "/in\ninbound-nonsecure " + root + "/in\ntemp-inbound " + root + "/tmp\nbindaddr 127.0.0.1\niport " +
           std::to_string(listen) + "\noport " + std::to_string(peer_port) + "\nlog " + root +
           "/binkd.log\nloglevel 4\ntry 1\nnode " + peer + "@fidonet 127.0.0.1:" + std::to_string(peer_port) +
           " -\n";
}

bool wait_for_text(const std::string& file, const std::string& text)
{
    return wait_until([&] {
        std::ifstream in(file);
        const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return content.find(text) != std::string::npos;
    });
}

}  // namespace

TEST(BinkdPeer, MailCrossesFromOneBoardToTheOther)
{
    ASSERT_TRUE(have("binkd")) << "binkd is missing (make deps installs it)";
    TempDir a, b, both;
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
    write_local_mail(a.file("base"), 1, {net, net});
    write_local_mail(a.file("base"), 2, {echo});
    ProgramRun run = run_program(penmark, {"PENMARK.CFG"}, a.path(), clean_env());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(a.file("out/00fa0002.OUT")));

    // Ports of this run's own, so that parallel runs do not meet.
    const int port_a = 20000 + getpid() % 20000, port_b = port_a + 1;
    both.write("a.conf", binkd_config(both, "A", "2:250/1", "2:250/2", port_a, port_b));
    both.write("b.conf", binkd_config(both, "B", "2:250/2", "2:250/1", port_b, port_a));
    fs::remove_all(both.file("A/out"));
    fs::create_directory_symlink(a.file("out"), both.file("A/out"));
    fs::create_directories(both.file("A/in"));
    fs::create_directory_symlink(b.file("in"), both.file("B/in"));
    fs::create_directories(both.file("B/out"));

    Background server({"/usr/sbin/binkd", "-s", both.file("b.conf")}, both.file("b.out"));
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(wait_for_text(both.file("B/binkd.log"), "servmgr listen")) << both.read("B/binkd.log");
    const ProgramRun poll = run_program("/usr/bin/timeout", {"60", "/usr/sbin/binkd", "-p", "-P", "2:250/2@fidonet",
                                                             both.file("a.conf")},
                                        both.path());
    EXPECT_EQ(poll.status, 0) << both.read("A/binkd.log");
    EXPECT_FALSE(fs::exists(a.file("out/00fa0002.OUT"))) << "sent and removed by the mailer";

    int received = 0;
    for (const auto& e : fs::directory_iterator(b.file("in"))) {
        EXPECT_EQ(e.path().extension(), ".pkt");
        settle(e.path());
        ++received;
    }
    ASSERT_EQ(received, 1) << both.read("B/binkd.log");

    run = run_program(penmark, {"PENMARK.CFG"}, b.path(), clean_env());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const auto netmail = penmark_area(b, 1);
    ASSERT_EQ(netmail.size(), 2u);
    for (const StoredMail& m : netmail) {
        EXPECT_STREQ(m.header.from.data(), "Sysop Person");
        EXPECT_STREQ(m.header.subject.data(), "Over binkd");
        EXPECT_EQ(m.text, net.text);
        EXPECT_EQ(m.header.orig_node, 1);
    }
    const auto echomail = penmark_area(b, 2);
    ASSERT_EQ(echomail.size(), 1u);
    EXPECT_STREQ(echomail[0].header.to.data(), "All");
    EXPECT_STREQ(echomail[0].header.subject.data(), "Echo over binkd");
    EXPECT_EQ(echomail[0].text, echo.text);
}
