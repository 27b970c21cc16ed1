// A small FidoNet on the loopback, as sysops joining a network run it: a crashmail hub at
// 2:250/1 with binkd and its area security on, a node (2:250/20) and a point of the hub
// (2:250/1.5) that each have penmark and binkd alone, with UPLINK lines. Three rounds of
// echomail and netmail go from one side to the other and back through the hub, each
// answer a reply to what arrived.
#include "peer_mailers.h"
#include "support/mail_base.h"

#include <regex>

namespace {

struct Side {
    TempDir dir;
    std::string address, name;
    BinkdSystem binkd;
    uint16_t node = 0, point = 0;
    unsigned serial = 0;
};

std::string kludge_value(const std::string& text, const std::string& name)
{
    const size_t at = text.find("\x01" + name + ": ");
    if (at == std::string::npos)
        return {};
    const size_t start = at + name.size() + 3;
    return text.substr(start, text.find('\r', start) - start);
}

}  // namespace

class FidonetNetwork : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(have("crashmail") && have("binkd")) << "crashmail or binkd is missing (make deps installs them)";
        hub = crashmail_system(hub_dir.file("cm"), "2:250/1.0",
                               "NODE 2:250/20.0 \"\" \"NODEPW\"\nNODE 2:250/1.5 \"\" \"POINTPW\"\n"
                               "ROUTE \"*:*/*.*\" \"*:*/*.*\" 2:250/1.0\n",
                               "2:250/20.0 2:250/1.5");
        hub_binkd = {hub_dir.file("binkd"), "2:250/1", hub_dir.file("cm/out"), hub_dir.file("cm/in"), 0,
                     {{"2:250/20", 0}, {"2:250/1.5", 0}}};
        server = binkd_server(hub_binkd);
        ASSERT_TRUE(server) << file_text(hub_binkd.log());
        for (Side* s : {&node, &point}) {
            // The passwords in another letter case than the hub's: FidoNet compares them without.
            penmark_board(s->dir, 6, s->point ? s->address : s->address + ".0",
                          "UPLINK 2:250/1 " + std::string(s == &node ? "NodePw" : "PointPw") + "\n");
            s->binkd = {s->dir.file("binkd"), s->address, s->dir.file("out"), s->dir.file("in"), 0,
                        {{"2:250/1", hub_binkd.port}}};
        }
    }

    // A message of side as its writer stores it: the addressing kludges, MSGID and REPLY.
    LocalMail message(Side& from, const Side& to, bool echo, const std::string& subject, const std::string& body,
                      const std::string& reply)
    {
        LocalMail m;
        m.from = from.name;
        m.subject = subject;
        m.orig_node = from.node;
        m.orig_point = from.point;
        std::string kludges;
        if (echo) {
            m.attr2 = attr2_echo;
            m.to = "All";
        } else {
            m.to = to.name;
            m.node = to.node;
            m.point = to.point;
            if (from.point)
                kludges += "\x01" "FMPT " + std::to_string(from.point) + "\r";
            if (to.point)
                kludges += "\x01" "TOPT " + std::to_string(to.point) + "\r";
        }
        char msgid[64];
        std::snprintf(msgid, sizeof msgid, "%s@fidonet %08x", from.address.c_str(), ++from.serial);
        kludges += "\x01MSGID: " + std::string(msgid) + "\r";
        if (!reply.empty())
            kludges += "\x01REPLY: " + reply + "\r";
        m.text = kludges + body + "\r";
        if (echo)
            m.text += "--- penmark\r * Origin: " + from.name + "'s board (" + from.address + ")\r";
        return m;
    }

    // from scans out and calls the hub; the hub tosses; to calls the hub and tosses. The
    // packets that reach to are returned as they arrived.
    std::vector<PacketMessage> deliver(Side& from, Side& to)
    {
        ProgramRun run = penmark_run(from.dir);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        ProgramRun poll = binkd_poll(from.binkd, "2:250/1");
        EXPECT_EQ(poll.status, 0) << file_text(from.binkd.log());
        EXPECT_TRUE(files_below(from.dir.file("out"), {".out"}).empty()) << "all sent";
        const ProgramRun toss = hub.run({"TOSS"});
        EXPECT_EQ(toss.status, 0) << toss.out;
        poll = binkd_poll(to.binkd, "2:250/1");
        EXPECT_EQ(poll.status, 0) << file_text(to.binkd.log());
        std::vector<PacketMessage> arrived;
        for (const std::string& file : files_below(to.dir.file("in"), {".pkt"}))
            for (const PacketMessage& m : packet_messages(file_text(file)))
                arrived.push_back(m);
        settle_inbound(to.dir);
        run = penmark_run(to.dir);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_TRUE(fs::is_empty(to.dir.file("in"))) << "every packet tossed whole";
        return arrived;
    }

    TempDir hub_dir;
    Crashmail hub;
    BinkdSystem hub_binkd;
    std::unique_ptr<Background> server;
    Side node{{}, "2:250/20", "Node Sysop", {}, 20, 0};
    Side point{{}, "2:250/1.5", "Point Sysop", {}, 1, 5};
};

TEST_F(FidonetNetwork, ThreeRoundsOfEchomailAndNetmailThroughACrashmailHub)
{
    std::string echo_reply, net_reply;  // the MSGIDs the next answers reply to
    Side* from = &node;
    Side* to = &point;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string tag = " (round " + std::to_string(round) + ")";
        const LocalMail echo = message(*from, *to, true, "Echo" + tag, "Echomail from " + from->name + tag + ".",
                                       echo_reply);
        const LocalMail net = message(*from, *to, false, "Netmail" + tag,
                                      "Netmail from " + from->name + tag + ".\rSecond line.", net_reply);
        add_local_mail(from->dir.file("base"), 2, {echo});
        add_local_mail(from->dir.file("base"), 1, {net});

        const std::vector<PacketMessage> arrived = deliver(*from, *to);
        ASSERT_EQ(arrived.size(), 2u) << hub.log();
        for (const PacketMessage& m : arrived)
            if (m.text.compare(0, 5, "AREA:") == 0) {
                EXPECT_TRUE(std::regex_search(m.text, std::regex("\rSEEN-BY: 250/1 20\r\x01PATH: [0-9/ ]*\\b1\r$")))
                    << "the hub's SEEN-BY and PATH: " << m.text;
            }

        // Both areas of the receiving side grow by one message each, read whole.
        const auto echoes = penmark_area(to->dir, 2);
        const auto nets = penmark_area(to->dir, 1);
        const size_t expected = round == 3 ? 2u : 1u;
        ASSERT_EQ(echoes.size(), expected) << hub.log();
        ASSERT_EQ(nets.size(), expected) << hub.log();
        const StoredMail& e = echoes.back();
        const StoredMail& n = nets.back();
        EXPECT_STREQ(e.header.subject.data(), echo.subject.c_str());
        EXPECT_STREQ(e.header.from.data(), from->name.c_str());
        EXPECT_EQ(e.text.substr(0, echo.text.size()), echo.text) << e.text;
        EXPECT_TRUE(std::regex_match(e.text.substr(echo.text.size()), std::regex("\x01PATH: [0-9/ ]+\r")))
            << "SEEN-BY taken off, the PATH kept: " << e.text;
        EXPECT_EQ(e.header.orig_point, from->point) << "from the MSGID";
        EXPECT_STREQ(n.header.subject.data(), net.subject.c_str());
        EXPECT_STREQ(n.header.to.data(), to->name.c_str());
        EXPECT_EQ(n.text.substr(0, net.text.size()), net.text) << n.text;
        EXPECT_TRUE(std::regex_match(n.text.substr(net.text.size()), std::regex("(\x01Via [^\r]*\r)*")))
            << "only the hub's Via line after it: " << n.text;
        EXPECT_EQ(n.header.dest_point, to->point);
        EXPECT_EQ(n.header.orig_point, from->point);
        EXPECT_EQ(n.header.orig_node, from->node);
        if (round > 1) {
            EXPECT_EQ(kludge_value(e.text, "REPLY"), echo_reply) << "threads by REPLY and MSGID";
            EXPECT_EQ(kludge_value(n.text, "REPLY"), net_reply);
        }
        echo_reply = kludge_value(e.text, "MSGID");
        net_reply = kludge_value(n.text, "MSGID");
        std::swap(from, to);
    }
    // Nothing came back to its sender, nothing went to BAD, the hub kept no netmail.
    EXPECT_EQ(penmark_area(point.dir, 2).size(), 2u);
    EXPECT_EQ(penmark_area(node.dir, 2).size(), 1u);
    EXPECT_EQ(penmark_area(point.dir, 1).size(), 2u);
    EXPECT_EQ(penmark_area(node.dir, 1).size(), 1u);
    EXPECT_TRUE(msg_files(hub_dir.file("cm/bad")).empty()) << hub.log();
    EXPECT_TRUE(msg_files(hub_dir.file("cm/net")).empty()) << hub.log();
}
