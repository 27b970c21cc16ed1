// The server's limits and its listening loop: long lines, idle clients, the client limit,
// and clients posting at once while another program appends to the same area.
#include "nntp_fixture.h"

#include "base/base_check.h"
#include "nntp/server.h"
#include "platform/clock.h"

#include <algorithm>
#include <thread>

namespace {

TEST_F(NntpTest, SessionBasicsAndLimits)
{
    auto s = connect();
    NntpResponse caps = s->client.ask("CAPABILITIES");
    EXPECT_EQ(caps.code, 101);
    EXPECT_EQ(caps.lines.front(), "VERSION 2");
    EXPECT_NE(std::find(caps.lines.begin(), caps.lines.end(), "OVER MSGID"), caps.lines.end());
    EXPECT_EQ(s->client.ask("MODE READER").code, 200);
    EXPECT_EQ(s->client.ask("MODE STREAM").code, 501);
    // Year, month, day, hour, minute and second without separators make 14 digits.
    EXPECT_EQ(s->client.ask("DATE").line.size(), 14u);
    EXPECT_EQ(s->client.ask("HELP").code, 100);
    EXPECT_EQ(s->client.ask("FROBNICATE").code, 500);
    EXPECT_EQ(s->client.ask("GROUP").code, 501);
    EXPECT_EQ(s->client.ask("GROUP a b").code, 501);
    // A line of blanks has no verb to look up, so it gets the syntax error 501 and not the 500 of
    // an unknown command.
    EXPECT_EQ(s->client.ask("   ").code, 501);
    // A line over 512 bytes is refused, and the session goes on.
    EXPECT_EQ(s->client.ask("GROUP " + std::string(600, 'x')).code, 501);
    // GROUP and its space are 6 bytes, and 6 + 504 + 2 for the line end is 512. The line is
    // accepted, so the answer is about the group, which does not exist.
    EXPECT_EQ(s->client.ask("GROUP " + std::string(504, 'x')).code, 411) << "510 bytes and CR LF fit";
    EXPECT_EQ(s->client.ask("GROUP os2prog").code, 211);
    EXPECT_EQ(s->client.ask("QUIT").code, 205);
    // Starts as true so that the check below passes only if read_line clears it.
    bool ok = true;
    s->client.read_line(ok, 5000);
    EXPECT_FALSE(ok) << "the connection is closed after QUIT";
}

TEST_F(NntpTest, AnIdleClientIsLetGo)
{
    NntpOptions quick;
    quick.idle_seconds = 1;
    auto s = connect(quick);
    bool ok = false;
    // Nothing is asked: the server speaks first once the idle second is over, and then closes the
    // connection. The wait allowed is far longer than that second.
    EXPECT_EQ(s->client.read_line(ok, 10000).substr(0, 3), "400");
    s->client.read_line(ok, 5000);
    EXPECT_FALSE(ok);
}

// The listening loop on a free port of 127.0.0.1.
class Listening {
public:
    // Port 0 lets the system choose a free port, which is read back for the clients. The socket
    // listens before the thread starts, so a client may connect as soon as the constructor
    // returns.
    explicit Listening(const NntpOptions& options) : options_(options)
    {
        std::string error;
        EXPECT_EQ(socket_listen("127.0.0.1", 0, listener_, error), 0) << error;
        port = listener_.local_port();
        thread_ = std::thread([this] { nntp_serve(listener_, options_, stop_); });
    }
    // Stops the loop and waits for it before the listener and options it uses are destroyed.
    ~Listening()
    {
        stop_ = true;
        thread_.join();
    }
    uint16_t port = 0;

private:
    NntpOptions options_;
    Socket listener_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(NntpTest, ClientsBeyondTheLimitAreToldSo)
{
    NntpOptions two;
    two.max_clients = 2;
    Listening server(two);
    NntpClient a{Socket()}, b{Socket()}, c{Socket()};
    ASSERT_TRUE(a.connect("127.0.0.1", server.port));
    // Each greeting is read before the next client connects, so the server has taken the first two
    // in when the third arrives.
    EXPECT_EQ(a.greeting().code, 200);
    ASSERT_TRUE(b.connect("127.0.0.1", server.port));
    EXPECT_EQ(b.greeting().code, 200);
    ASSERT_TRUE(c.connect("127.0.0.1", server.port));
    EXPECT_EQ(c.greeting().code, 400);
    // Once one has gone, another is served.
    EXPECT_EQ(a.ask("QUIT").code, 205);
    NntpResponse greeting;
    // The server may free the place a little after answering QUIT, so a refusal is tried again, up
    // to 100 times with 50 ms between. Each d closes at the end of its pass and so does not hold a
    // place itself.
    for (int tries = 0; tries < 100 && greeting.code != 200; ++tries) {
        NntpClient d{Socket()};
        ASSERT_TRUE(d.connect("127.0.0.1", server.port));
        greeting = d.greeting();
        if (greeting.code != 200)
            clock_sleep_ms(50);
    }
    EXPECT_EQ(greeting.code, 200);
    // The second client kept its session through all of this.
    EXPECT_EQ(b.ask("GROUP os2prog").code, 211);
}

TEST_F(NntpTest, TwoClientsPostWhileAnotherWriterAppends)
{
    Listening server(NntpOptions{});
    constexpr int posts = 15;
    // Runs in two threads with a connection of its own in each. A failed ASSERT ends only that
    // thread's run, and the totals below then fail too.
    auto poster = [&](const std::string& who) {
        NntpClient c{Socket()};
        ASSERT_TRUE(c.connect("127.0.0.1", server.port));
        ASSERT_EQ(c.greeting().code, 200);
        for (int i = 0; i < posts; ++i) {
            const std::string art = "Newsgroups: os2prog\nSubject: " + who + " " + std::to_string(i) +
                                    "\nReferences: <11111111@2.250.10>\n\nPosted by " + who + ".\n";
            ASSERT_EQ(c.post(art).code, 240);
            // Asking for the group after each post makes the server recount it while the other
            // writers are still appending.
            ASSERT_EQ(c.ask("GROUP os2prog").code, 211);
        }
    };
    std::thread one(poster, std::string("one"));
    std::thread two(poster, std::string("two"));
    // The third writer uses the base directly, past the server, so only the base's own locking
    // keeps it apart from the posts.
    for (int i = 0; i < posts; ++i) {
        TestMessage m;
        m.subject = "Tossed " + std::to_string(i);
        append_message(echo_area, m);
    }
    // Both threads must be done before the totals are read, and before the server they refer to is
    // destroyed.
    one.join();
    two.join();

    auto s = connect();
    // Three writers with 15 messages each add 45, so the line expected is 52 1 53 os2prog, the
    // deleted message again left out of the count.
    EXPECT_EQ(s->client.ask("GROUP os2prog").line, std::to_string(7 + 3 * posts) + " 1 " +
                                                      std::to_string(8 + 3 * posts) + " os2prog");
    // The new messages start at 9, and 45 overview lines mean that none was lost or written over.
    NntpResponse over = s->client.ask("XOVER 9-");
    ASSERT_EQ(over.lines.size(), static_cast<size_t>(3 * posts));
    CheckReport report;
    check_area(dir.path() + "/", echo_area, report);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(report.findings.empty()) << report.findings.front().text;
}

}  // namespace
