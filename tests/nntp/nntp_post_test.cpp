// POST: an article becomes a message of its group's area as the composer stores it, and
// what the area cannot take is refused with nothing stored.
#include "nntp_fixture.h"

#include "base/tmsg_access.h"
#include "core/config.h"
#include "core/globals.h"
#include "nntp/stored_texts.h"
#include "platform/file_info.h"

namespace {

// Each line in extra must end in a newline, because the next newline is the blank line that ends
// the headers. Without it the body would run on from the headers.
std::string article(const std::string& newsgroups, const std::string& subject, const std::string& body,
                    const std::string& extra = "")
{
    return "From: Somebody <somebody@example.org>\nNewsgroups: " + newsgroups + "\nSubject: " + subject + "\n" + extra +
           "\n" + body;
}

// Counts header records by file size, without asking the server. Deleted messages count too, so
// the echo area starts at 8, not 7.
uint16_t messages_in(const TempDir& dir, uint16_t area)
{
    char name[16];
    std::snprintf(name, sizeof name, "KDATA.%03x", area);
    return static_cast<uint16_t>(file_info(dir.file(name)).size / msg_header_size);
}

// The stored message as the base holds it.
void stored(uint16_t area, uint16_t msg, MsgHeader& h, std::string& text)
{
    // A failed assertion leaves only this helper; the calling test goes on to its own checks of h
    // and text.
    ASSERT_EQ(read_stored_message(area, false, msg, h, text), 0);
}

TEST_F(NntpTest, FollowUpIsStoredAsTheComposerStoresAReply)
{
    auto s = connect();
    const NntpResponse r = s->client.post(article("os2prog", "Re: Hello OS/2", "Quite so.\n.and a dotted line\n",
                                                  "References: <older@example.org> <11111111@2.250.10>\n"));
    ASSERT_EQ(r.code, 240) << r.line;
    ASSERT_EQ(messages_in(dir, echo_area), 9);
    MsgHeader h;
    std::string text;
    stored(echo_area, 9, h, text);
    EXPECT_STREQ(h.from.data(), "Alter Ego") << "the second name, in an area without the Real attribute";
    EXPECT_STREQ(h.to.data(), "Joe Sender") << "the sender of the message answered";
    EXPECT_STREQ(h.subject.data(), "Re: Hello OS/2");
    // The origin is the board's own address, 2:250/1, not anything from the From line of the
    // article.
    EXPECT_EQ(h.orig_zone, 2);
    EXPECT_EQ(h.orig_net, 250);
    EXPECT_EQ(h.orig_node, 1);
    EXPECT_EQ(h.attr, attr_local);
    // The mask keeps three bits and expects only the echo bit, so a set Scanned or Deleted bit
    // fails the check as well.
    EXPECT_EQ(h.attr2 & (attr2_echo | attr2_scanned | attr2_deleted), attr2_echo) << "Scanned clear: exported next";
    EXPECT_NE(text.find("\x01REPLY: 2:250/10 11111111\r"), std::string::npos);
    // The text searched for stops at the space before the serial, which is new for each message
    // and cannot be known here.
    EXPECT_NE(text.find("\x01MSGID: 2:250/1@fidonet "), std::string::npos);
    EXPECT_NE(text.find("\x01" "CHRS: CP437 2\r"), std::string::npos);
    // The line starts with a single dot again: the doubling that NNTP uses on the wire must not
    // reach the base.
    EXPECT_NE(text.find("\rQuite so.\r.and a dotted line\r"), std::string::npos);
    // An empty line parts the text from the tear line, and the origin line carries
    // config.default_origin from make_board.
    EXPECT_NE(text.find(".and a dotted line\r\r--- KPen-Linux 1.20\r * Origin: The Test Board (2:250/1)\r"),
              std::string::npos);

    // Served back with the message answered as its reference, and its id in the response.
    s->client.ask("GROUP os2prog");
    NntpResponse head = s->client.ask("HEAD 9");
    ASSERT_EQ(head.code, 221);
    // The HEAD response line is the number and the id; substr(2) cuts off the 9 and its space,
    // leaving the id that POST reported.
    EXPECT_EQ(r.line, "Article received " + head.line.substr(2));
    // Only the message answered is given as a reference; the older one in the posted article is
    // not served back.
    EXPECT_NE(head.text().find("References: <11111111@2.250.10>\n"), std::string::npos);
}

TEST_F(NntpTest, PostedTextsKeepTheirCharactersAndAreaFormats)
{
    auto s = connect();
    // A reply to the CP866 message goes out in CP866.
    ASSERT_EQ(s->client.post(article("os2prog", "=?UTF-8?B?0KLQtdGB0YI=?=", "Да, привет.\n",
                                     "References: <55555555@2.5020.1>\nContent-Type: text/plain; charset=utf-8\n"
                                     "Content-Transfer-Encoding: 8bit\n"))
                  .code,
              240);
    MsgHeader h;
    std::string text;
    stored(echo_area, 9, h, text);
    // The article came in as UTF-8 and is stored in the charset of message 6, which it answers.
    // The name and address of that message's sender also become the recipient.
    EXPECT_NE(text.find("\x01" "CHRS: CP866 2\r" + cp866("Да, привет.") + "\r"), std::string::npos);
    EXPECT_EQ(std::string(h.subject.data()), cp866("Тест"));
    EXPECT_EQ(std::string(h.to.data()), cp866("Иван Петров"));
    EXPECT_EQ(h.dest_net, 5020);

    // What the PC code page cannot hold goes out in UTF-8; quoted-printable and flowed
    // lines are undone.
    ASSERT_EQ(s->client.post(article("local", "Sun", "Sunny =E2=98=80 day, and a=\n long =\nline, flowed \nand joined\n",
                                     "Content-Type: text/plain; charset=UTF-8; format=flowed\n"
                                     "Content-Transfer-Encoding: quoted-printable\n"))
                  .code,
              240);
    // Message 2, since make_board put one in this area. First the = line ends are joined, then the
    // space after flowed joins the last line, which leaves one line.
    stored(local_area, 2, h, text);
    EXPECT_NE(text.find("\x01" "CHRS: UTF-8 4\rSunny ☀ day, and a long line, flowed and joined\r"), std::string::npos);
    // Without a reference or an X-FTN-To header the message goes to All.
    EXPECT_STREQ(h.to.data(), "All");
    EXPECT_EQ(h.attr2 & attr2_echo, 0);
    EXPECT_EQ(text.find("Origin"), std::string::npos) << "no tear or origin line outside echomail";

    // A long text in an area that allows packing is stored packed, and read back whole.
    std::string words;
    // Each line has 40 characters, so the loop ends after 125 lines at exactly 5000.
    while (words.size() < 5000)
        words += "Many words to pack into a long article.\n";
    ASSERT_EQ(s->client.post(article("os2prog", "Long", words, "X-FTN-To: Joe Sender <joe@example.org>\n")).code,
              240);
    // Number 10: the CP866 reply took 9, and the article before this one went to the local area.
    stored(echo_area, 10, h, text);
    // The flag shows that the message is packed in the base, while the text read back is already
    // plain.
    EXPECT_NE(h.attr2 & attr2_packed, 0);
    EXPECT_STREQ(h.to.data(), "Joe Sender");
    EXPECT_NE(text.find("Many words to pack into a long article.\r\r--- KPen-Linux 1.20\r * Origin"), std::string::npos);
}

TEST_F(NntpTest, RefusedPostsStoreNothing)
{
    NntpOptions small;
    // Small enough that the article with 3000 letters is over the limit while the other cases stay
    // under it.
    small.max_article = 2048;
    auto s = connect(small);
    struct Case {
        std::string article;
        const char* why;
    };
    // Each article breaks one rule, and the second member is a part of the reason the response
    // must give. The three written out by hand lack what article() would always supply: a subject,
    // the groups, or the colon after a field name.
    const Case cases[] = {
        {article("os2prog,local", "Both", "Text\n"), "Crossposting"},
        {article("nosuch", "Where", "Text\n"), "No such newsgroup"},
        {article("readonly", "Here", "Text\n"), "takes no posts"},
        {"Newsgroups: os2prog\n\nNo subject\n", "No Subject"},
        {"Subject: Nowhere\n\nNo groups\n", "No Newsgroups"},
        {"Newsgroups os2prog\n\nBad header\n", "without a field name"},
        {article("os2prog", "Picture", "xx\n", "Content-Type: image/png\n"), "text/plain"},
        {article("os2prog", "Empty", "\n\n"), "no text"},
        {article("os2prog", "Huge", std::string(3000, 'x') + "\n"), "too large"},
    };
    // One session takes all the cases, so each refusal must also leave the connection ready for
    // the next command.
    for (const Case& c : cases) {
        const NntpResponse r = s->client.post(c.article);
        EXPECT_EQ(r.code, 441) << c.why;
        EXPECT_NE(r.line.find(c.why), std::string::npos) << r.line;
    }
    // The counts are those make_board wrote, so no refused article left a header record behind.
    EXPECT_EQ(messages_in(dir, echo_area), 8);
    EXPECT_EQ(messages_in(dir, readonly_area), 1);
    EXPECT_EQ(s->client.ask("GROUP os2prog").code, 211) << "the session goes on";

    // Netmail only as a follow-up, then to the sender of the message answered.
    make_board(true);
    auto t = connect();
    EXPECT_EQ(t->client.post(article("netmail", "New", "Text\n")).code, 441);
    // Answers the first netmail message, whose id comes from its MSGID with serial aaaa0001.
    ASSERT_EQ(t->client.post(article("netmail", "Re: For you", "Thanks\n", "References: <aaaa0001@2.250.10>\n")).code,
              240);
    MsgHeader h;
    std::string text;
    // The board was made afresh with two netmail messages, so the reply is number 3 and the
    // refused one took no number.
    stored(net_area, 3, h, text);
    // Node 10 is the origin of the message answered, the default address of TestMessage, and the
    // MSGTO line repeats it in full.
    EXPECT_EQ(h.dest_node, 10);
    EXPECT_NE(h.attr2 & attr2_net, 0);
    // The reply must not look sent already.
    EXPECT_EQ(h.attr & attr_sent, 0);
    EXPECT_NE(text.find("\x01MSGTO: 2:250/10@fidonet\r"), std::string::npos);
}

}  // namespace
