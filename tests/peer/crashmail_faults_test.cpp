// Crashmail tosses what penmark's export wrote after every kind of failure: the export
// killed at random moments and run again, an outbound that filled up, two exports started
// together. Each message reaches crashmail's areas exactly once, and crashmail finds no
// packet or message to complain of.
#include "peer_mailers.h"
#include "support/child_process.h"
#include "support/mail_base.h"

#include <map>
#include <random>
#include <regex>
#include <unistd.h>

namespace {

constexpr int count = 240;

// Numbered local mail to crashmail's node: netmail in area 1, echomail in area 2.
void write_mail(const TempDir& dir)
{
    std::vector<LocalMail> net, echo;
    for (int n = 0; n < count; ++n) {
        LocalMail m;
        m.subject = "Subject " + std::to_string(n);
        m.text = "Message " + std::to_string(n) + "\r" + std::string(static_cast<size_t>(n % 300), 'x') + "\r";
        if (n % 2) {
            m.attr2 = attr2_echo;
            m.to = "All";
            m.text += " * Origin: Board A (2:250/1)\r";
            echo.push_back(m);
        } else {
            m.to = "Crash Sysop";
            net.push_back(m);
        }
    }
    write_local_mail(dir.file("base"), 1, net);
    write_local_mail(dir.file("base"), 2, echo);
}

// Penmark's export, started as a mailer's event starts it (in the child of child_start).
int penmark_export(const TempDir& dir)
{
    if (chdir(dir.path().c_str()) != 0)
        return 126;
    for (const auto& [name, value] : clean_env())
        unsetenv(name.c_str());
    execl(penmark.c_str(), penmark.c_str(), "PENMARK.CFG", static_cast<char*>(nullptr));
    return 127;
}

}  // namespace

class CrashmailFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(have("crashmail")) << "crashmail is missing (make deps installs it)";
        penmark_board(dir, 4);
        crashmail_board(dir);
        write_mail(dir);
    }
    std::function<int()> export_run()
    {
        return [this] { return penmark_export(dir); };
    }
    // Crashmail tosses every packet of the outbound; each numbered message must arrive once.
    void expect_each_once_at_crashmail()
    {
        int packets = 0;
        for (const auto& e : fs::directory_iterator(dir.file("out"))) {
            const std::string ext = e.path().extension().string();
            if (ext.size() == 4 && ext.substr(2) == "UT")
                fs::copy_file(e.path(), dir.file("cm/in/" + std::to_string(10000000 + packets++) + ".pkt"));
        }
        ASSERT_GT(packets, 0);
        const ProgramRun toss = crashmail(dir, {"TOSS"});
        EXPECT_EQ(toss.status, 0) << toss.out;
        const std::string log = dir.read("cm/log");
        EXPECT_FALSE(std::regex_search(log, std::regex("(^|\n)[%!]"))) << log;
        EXPECT_TRUE(msg_files(dir, "cm/bad").empty()) << log;
        std::map<int, int> seen;
        for (const char* area : {"cm/net", "cm/echo"})
            for (const MsgFile& m : msg_files(dir, area)) {
                const size_t at = m.text.find("Message ");
                if (at != std::string::npos)
                    ++seen[std::atoi(m.text.c_str() + at + 8)];
            }
        EXPECT_EQ(seen.size(), size_t{count}) << log;
        for (const auto& [n, times] : seen)
            EXPECT_EQ(times, 1) << "message " << n;
    }
    void start_again()
    {
        for (const char* sub : {"out", "cm/in", "cm/net", "cm/echo", "cm/bad"}) {
            fs::remove_all(dir.file(sub));
            fs::create_directory(dir.file(sub));
        }
        fs::remove(dir.file("cm/log"));
        write_mail(dir);
    }
    TempDir dir;
};

TEST_F(CrashmailFaults, AfterKillsAtRandomMoments)
{
    ASSERT_EQ(child_run(export_run()), 0);
    const int64_t whole = bytes_below(dir.file("out"));
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int64_t> moment(1, whole - 1);
    for (int trial = 0; trial < 5; ++trial) {
        start_again();
        child_kill_at(export_run(), [this] { return bytes_below(dir.file("out")); }, moment(random));
        ASSERT_EQ(child_run(export_run()), 0) << "trial " << trial;
        expect_each_once_at_crashmail();
        if (HasFailure())
            FAIL() << "trial " << trial;
    }
}

TEST_F(CrashmailFaults, AfterTheOutboundFilledUp)
{
    SmallDisk disk(dir.file("out"), 48 * 1024);
    EXPECT_EQ(child_run(export_run(), disk.limit()), 2);
    disk.grow();
    EXPECT_EQ(child_run(export_run()), 0);
    expect_each_once_at_crashmail();
}

TEST_F(CrashmailFaults, AfterTwoExportsStartedTogether)
{
    const pid_t first = child_start(export_run());
    const pid_t second = child_start(export_run());
    const int a = child_wait(first), b = child_wait(second);
    EXPECT_TRUE((a == 0 || a == 2) && (b == 0 || b == 2)) << a << " " << b;
    EXPECT_TRUE(a == 0 || b == 0);
    expect_each_once_at_crashmail();
}
