/*
 * Builds a fresh message board on disk for each test and runs a server session against it in a
 * background thread. make_board resets the board, adds the areas, fills them through write_area
 * and append_message, and builds the group list last, so that the groups are made from finished
 * areas. connect then starts a SessionPair, whose thread serves one end of a socket pair while the
 * test talks through the other. The board lives in global configuration and area tables, so a test
 * has one board at a time, and a second make_board call replaces the first.
 */
#include "nntp_fixture.h"

#include "base/base_append_message.h"
#include "base/encrypt_text.h"
#include "base/tmsg_access.h"
#include "base/tpack_text.h"
#include "core/area_record.h"
#include "core/charset_ids.h"
#include "core/config.h"
#include "core/globals.h"
#include "nntp/groups.h"
#include "nntp/overview.h"
#include "support/board.h"

#include <cstring>

namespace {

// Fills the whole field with zeros first and copies at most N - 1 bytes, so the field always ends
// in a zero byte and longer text is cut without notice.
template <size_t N>
void put(std::array<char, N>& field, const std::string& text)
{
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), N - 1));
}

MsgHeader header_of(const TestMessage& m)
{
    MsgHeader h;
    put(h.from, m.from);
    put(h.to, m.to);
    put(h.subject, m.subject);
    put(h.date, m.date);
    h.orig_zone = m.orig_zone;
    h.orig_net = m.orig_net;
    h.orig_node = m.orig_node;
    h.orig_point = m.orig_point;
    h.attr = m.attr;
    h.attr2 = m.attr2;
    // The same day as the default date text, 5 March 2024: the year is counted so that 35 is 2024,
    // as the date test in nntp_parse_test.cpp has 36 for 2025.
    h.written_year = 35;
    h.written_month = 3;
    h.written_day = 5;
    return h;
}

std::string long_text()
{
    std::string t = "\x01MSGID: 2:250/30 33333333\rA long message, stored packed.\r";
    // Stops at the first line that brings the text to 3000 bytes or more; the repeated words give
    // the packer something to shorten.
    for (int i = 0; t.size() < 3000; ++i)
        t += "Line " + std::to_string(i) + " of the packed message, with words that repeat and repeat.\r";
    return t + "The end of the packed text.\r";
}

std::string enciphered_text()
{
    std::string secret = "Secret plans for the next meeting.\r";
    encrypt_text("demo", secret);
    // The literal is split after \x01 because E is a hex digit and would otherwise be read as part
    // of the escape. The same goes for CHRS below.
    return "\x01MSGID: 2:250/40 44444444\r\x01" "ENCRYPTX\r" + secret + "\x01" "ENDCRYPTX\r--- Test\r * Origin: Crypt (2:250/40)\r";
}

}  // namespace

std::string cp866(const std::string& utf8)
{
    std::string bytes;
    charset_from_utf8(utf8, *charset_find("CP866"), bytes);
    return bytes;
}

std::vector<TestMessage> echo_messages()
{
    std::vector<TestMessage> m(8);
    m[0].subject = "Hello OS/2";
    m[0].text = "\x01MSGID: 2:250/10 11111111\r\x01TZUTC: 0100\r\x01PID: Test 1\rHello world.\r.dotted line\r\r"
                "--- Tear\r * Origin: Somewhere (2:250/10)\rSEEN-BY: 250/1 10\r\x01PATH: 250/10\r";
    m[1].from = "Ann Other";
    m[1].to = "Joe Sender";
    m[1].subject = "Re: Hello OS/2";
    m[1].orig_node = 20;
    m[1].text = "\x01MSGID: 2:250/20 22222222\r\x01REPLY: 2:250/10 11111111\rI agree.\r";
    m[2].subject = "Old news";
    // Message 3 stays in the base but is marked deleted, so the counts expected are 7 messages
    // with a highest number of 8.
    m[2].attr2 = attr2_deleted;
    m[2].text = "\x01MSGID: 2:250/10 2d2d2d2d\rDeleted text.\r";
    m[3].subject = "Packed";
    m[3].text = long_text();
    m[3].pack = true;
    m[4].subject = "Enciphered";
    m[4].text = enciphered_text();
    m[5].from = cp866("Иван Петров");
    m[5].subject = cp866("Тест");
    m[5].date = "Tue  5 Mar 24 15:30";
    m[5].orig_zone = 2, m[5].orig_net = 5020, m[5].orig_node = 1;
    m[5].text = "\x01MSGID: 2:5020/1 55555555\r\x01" "CHRS: CP866 2\r" + cp866("Привет, мир!") + "\r";
    m[6].from = "Jürgen Groß";
    m[6].subject = "Grüße";
    m[6].text = "\x01MSGID: 2:250/60@fidonet 66666666\r\x01" "CHRS: UTF-8 4\rGrüße aus Köln ✓\r";
    m[7].subject = "Linked";
    // With no MSGID or REPLY line, this message can be tied to message 1 only by the reply_to
    // field that make_board sets.
    m[7].text = "Linked reply without ids.\r";
    return m;
}

void write_area(const TempDir& dir, uint16_t area, const std::vector<TestMessage>& messages)
{
    char kdata[16], ktext[16];
    std::snprintf(kdata, sizeof kdata, "KDATA.%03x", area);
    std::snprintf(ktext, sizeof ktext, "KTEXT.%03x", area);
    // Both files are emptied before the first append, so the messages are numbered from 1. Area 2
    // gives KDATA.002 and KTEXT.002.
    dir.write(kdata, "");
    dir.write(ktext, "");
    for (const TestMessage& m : messages)
        append_message(area, m);
}

void append_message(uint16_t area, const TestMessage& m)
{
    MsgHeader h = header_of(m);
    // A copy, because packing replaces the text in place. The packed flag is set only when
    // tpack_text reports success, so flag and stored bytes agree.
    std::string text = m.text;
    if (m.pack && tpack_text(h, text))
        h.attr2 |= attr2_packed;
    AppendRules rules;
    const AppendResult r = base_append_message(area, text, std::span<MsgHeader>(&h, 1), rules);
    ASSERT_EQ(r.failure, append_ok);
}

SessionPair::SessionPair(const NntpOptions& options) : options_(options)
{
    Socket client_end;
    EXPECT_EQ(socket_pair(server_, client_end), 0);
    client = NntpClient(std::move(client_end));
    // Started last, since the thread uses server_, options_ and stop_ through this. Closing the
    // socket after run() is what lets the client see the end of the connection.
    thread_ = std::thread([this] {
        Session session(server_, options_, stop_);
        session.run();
        server_.close();
    });
}

SessionPair::~SessionPair()
{
    // The flag must be set before the join, or the join would wait on a session still expecting
    // commands.
    stop_ = true;
    thread_.join();
}

void NntpTest::make_board(bool netmail)
{
    board_reset(dir);
    config.default_origin = "The Test Board";
    // The order of these calls must follow the area numbers of the enum in the header;
    // area_table[1] below is therefore area 2.
    board_add_area(net_area, "NETMAIL", area_net | area_private);
    board_add_area(echo_area, "OS2PROG", area_echo | area_comp_ok | area_public);
    board_add_area(local_area, "LOCAL", area_public);
    board_add_area(private_area, "PRIVATE", area_private);
    board_add_area(empty_area, "EMPTY", area_public);
    board_add_area(readonly_area, "READONLY", area_echo | area_read_only);
    area_table[1].description = "OS/2 programming";
    config.net_board = net_area;

    TestMessage to_me;
    to_me.to = "Sysop Person";
    to_me.subject = "For you";
    to_me.text = "\x01MSGID: 2:250/10 aaaa0001\rPrivate words.\r";
    TestMessage to_other;
    to_other.to = "Somebody Else";
    to_other.subject = "Not for you";
    to_other.text = "\x01MSGID: 2:250/10 aaaa0002\rOther words.\r";
    write_area(dir, net_area, {to_me, to_other});
    write_area(dir, echo_area, echo_messages());
    // Appends clear the reply links; the board's own programs set them afterwards.
    ASSERT_EQ(tmsg_update_header(echo_area, 8, [](MsgHeader& h) { h.reply_to = 1; }), 0);
    TestMessage local;
    local.subject = "Local talk";
    local.attr = attr_local;
    write_area(dir, local_area, {local});
    write_area(dir, private_area, {to_me});
    write_area(dir, readonly_area, {local});
    // Overview state lives outside the fixture, so it is cleared before the new groups are built
    // and again in TearDown.
    overview_clear();
    nntp_groups_build(netmail);
}

void NntpTest::TearDown()
{
    overview_clear();
}

std::unique_ptr<SessionPair> NntpTest::connect(const NntpOptions& options)
{
    // Held by pointer because the thread keeps the address of the SessionPair, which therefore
    // must not move.
    auto pair = std::make_unique<SessionPair>(options);
    EXPECT_EQ(pair->client.greeting().code, 200);
    return pair;
}
