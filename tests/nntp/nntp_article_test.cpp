// Articles as the server makes them from stored messages: head, body, numbers and
// message-ids, the current article, and the overview.
#include "nntp_fixture.h"

#include <algorithm>

namespace {

// Asks a running news server for articles by number and by message-id and compares the answers
// with the messages stored in its base. Each test opens its own connection, and the order of its
// commands counts, since the selected group and the current article carry over from one command to
// the next. header() and body() split an answer at its first empty line: one gives the value
// behind "Name: ", or "<missing>" so that an absent header differs from an empty one, the other
// gives the lines after it. The last test holds the overview against the articles themselves.
std::string header(const NntpResponse& r, const std::string& name)
{
    for (const std::string& l : r.lines) {
        if (l.empty())
            break;
        if (l.size() > name.size() + 1 && l.compare(0, name.size(), name) == 0 && l[name.size()] == ':')
            return l.substr(name.size() + 2);
    }
    return "<missing>";
}

// Only the first empty line divides head from body, so empty lines within the body are kept. An
// answer without one, such as that to HEAD, gives an empty list; the answer to BODY has no head,
// so the tests use its lines directly.
std::vector<std::string> body(const NntpResponse& r)
{
    auto blank = std::find(r.lines.begin(), r.lines.end(), "");
    return blank == r.lines.end() ? std::vector<std::string>() : std::vector<std::string>(blank + 1, r.lines.end());
}

TEST_F(NntpTest, ArticleHeadAndBodyOfAPlainEchomailMessage)
{
    auto s = connect();
    ASSERT_EQ(s->client.ask("GROUP os2prog").code, 211);
    NntpResponse a = s->client.ask("ARTICLE 1");
    ASSERT_EQ(a.code, 220);
    EXPECT_EQ(a.line, "1 <11111111@2.250.10>");
    EXPECT_EQ(header(a, "From"), "Joe Sender <Joe_Sender@f10.n250.z2.fidonet.org>");
    EXPECT_EQ(header(a, "Subject"), "Hello OS/2");
    EXPECT_EQ(header(a, "Date"), "Tue, 05 Mar 2024 14:03:00 +0100") << "zone from TZUTC";
    EXPECT_EQ(header(a, "Message-ID"), "<11111111@2.250.10>");
    EXPECT_EQ(header(a, "Newsgroups"), "os2prog");
    EXPECT_EQ(header(a, "Path"), "f1.n250.z2.fidonet.org!not-for-mail");
    EXPECT_EQ(header(a, "Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(header(a, "X-FTN-PID"), "Test 1");
    EXPECT_EQ(header(a, "X-FTN-PATH"), "250/10");
    EXPECT_EQ(header(a, "X-FTN-To"), "All");
    // The first message answers nothing, so the header has to be absent, not empty.
    EXPECT_EQ(header(a, "References"), "<missing>");
    // Kludges and SEEN-BY out of the body, the origin kept; the dotted line unstuffed.
    EXPECT_EQ(body(a), (std::vector<std::string>{"Hello world.", ".dotted line", "", "--- Tear",
                                                  " * Origin: Somewhere (2:250/10)"}));

    NntpResponse h = s->client.ask("HEAD 2");
    EXPECT_EQ(h.code, 221);
    EXPECT_EQ(header(h, "References"), "<11111111@2.250.10>") << "from the REPLY kludge";
    EXPECT_EQ(header(h, "From"), "Ann Other <Ann_Other@f20.n250.z2.fidonet.org>");
    NntpResponse b = s->client.ask("BODY 2");
    EXPECT_EQ(b.code, 222);
    EXPECT_EQ(b.lines, std::vector<std::string>{"I agree."});
    EXPECT_EQ(s->client.ask("STAT 2").line, "2 <22222222@2.250.20>");
    // The base's reply link gives References too, and a message without MSGID its own id.
    NntpResponse linked = s->client.ask("HEAD 8");
    EXPECT_EQ(header(linked, "References"), "<11111111@2.250.10>");
    // rfind with position 0 looks only at the start of the string, so this asks whether the id
    // begins with "<nomsgid.". The rest of it is made up by the server and not fixed here, only
    // required to be the same when asked again.
    EXPECT_EQ(header(linked, "Message-ID").rfind("<nomsgid.", 0), 0u);
    EXPECT_EQ(header(linked, "Date"), "Tue, 05 Mar 2024 14:03:00 -0000") << "no TZUTC: zone unknown";
    EXPECT_EQ(s->client.ask("HEAD 8").lines, linked.lines) << "the same id every time";
}

TEST_F(NntpTest, DeletedPackedEncipheredAndOtherCharacterSets)
{
    auto s = connect();
    s->client.ask("GROUP os2prog");
    // A deleted message is as good as absent: 423 when asked for by number, 430 when asked for by
    // message-id.
    EXPECT_EQ(s->client.ask("ARTICLE 3").code, 423) << "deleted";
    EXPECT_EQ(s->client.ask("STAT 3").code, 423);
    EXPECT_EQ(s->client.ask("ARTICLE <2d2d2d2d@2.250.10>").code, 430);

    NntpResponse packed = s->client.ask("BODY 4");
    ASSERT_EQ(packed.code, 222);
    EXPECT_EQ(packed.lines.front(), "A long message, stored packed.");
    EXPECT_EQ(packed.lines.back(), "The end of the packed text.");
    EXPECT_EQ(s->client.ask("STAT 4").line, "4 <33333333@2.250.30>") << "the MSGID of the packed text";

    NntpResponse secret = s->client.ask("ARTICLE 5");
    ASSERT_EQ(secret.code, 220);
    // The whole answer is searched, head included, so neither the words nor the cipher's marker
    // may slip out in a header.
    EXPECT_EQ(secret.text().find("Secret"), std::string::npos);
    EXPECT_EQ(secret.text().find("ENCRYPTX"), std::string::npos);
    const std::vector<std::string> lines = body(secret);
    ASSERT_EQ(lines.size(), 3u) << secret.text();
    EXPECT_NE(lines[0].find("enciphered"), std::string::npos);
    EXPECT_EQ(lines[2], " * Origin: Crypt (2:250/40)") << "the plain lines after the cipher stay";

    NntpResponse russian = s->client.ask("ARTICLE 6");
    ASSERT_EQ(russian.code, 220);
    // The body goes out as UTF-8 and the X-FTN-CHRS header still names the set the message was
    // stored in. Headers may hold only ASCII, so subject and name become encoded words, while the
    // address part is written in plain Latin letters.
    EXPECT_EQ(body(russian), std::vector<std::string>{"Привет, мир!"});
    EXPECT_EQ(header(russian, "Subject"), "=?UTF-8?B?0KLQtdGB0YI=?=");
    EXPECT_EQ(header(russian, "From"), "=?UTF-8?B?0JjQstCw0L0g0J/QtdGC0YDQvtCy?= <Ivan_Petrov@f1.n5020.z2.fidonet.org>");
    EXPECT_EQ(header(russian, "Date"), "Tue, 05 Mar 2024 15:30:00 -0000") << "the SEAdog date form";
    EXPECT_EQ(header(russian, "X-FTN-CHRS"), "CP866 2");

    NntpResponse german = s->client.ask("ARTICLE 7");
    EXPECT_EQ(body(german), std::vector<std::string>{"Grüße aus Köln ✓"});
    EXPECT_EQ(header(german, "Message-ID"), "<66666666@2.250.60.fidonet>");
    EXPECT_EQ(header(german, "From"), "=?UTF-8?B?SsO8cmdlbiBHcm/Dnw==?= <Jurgen_Gros@f60.n250.z2.fidonet.org>");
}

TEST_F(NntpTest, ArticlesByMessageIdAndTheCurrentArticle)
{
    auto s = connect();
    // Without a group there is neither a current article nor a meaning to a number, so all three
    // give 412, even for a number that exists in a group.
    EXPECT_EQ(s->client.ask("ARTICLE").code, 412);
    EXPECT_EQ(s->client.ask("ARTICLE 1").code, 412);
    EXPECT_EQ(s->client.ask("NEXT").code, 412);
    // A message-id needs no group, in any case, and does not move the current article.
    NntpResponse byid = s->client.ask("HEAD <22222222@2.250.20>");
    EXPECT_EQ(byid.code, 221);
    // The number is 0 because no group is selected that the article could be counted in.
    EXPECT_EQ(byid.line, "0 <22222222@2.250.20>");
    EXPECT_EQ(s->client.ask("STAT <22222222@2.250.20>").code, 223);
    EXPECT_EQ(s->client.ask("STAT <11111111@2.250.10>").line, "0 <11111111@2.250.10>");
    EXPECT_EQ(s->client.ask("STAT <nobody@nowhere>").code, 430);
    EXPECT_EQ(s->client.ask("STAT <aaaa0001@2.250.10>").code, 430) << "netmail is not served";

    // From here each answer depends on the one before: the current article goes 1, 2, 4, 2. The
    // refused LAST at the first article must leave it at 1, or NEXT would not give 2.
    s->client.ask("GROUP os2prog");
    EXPECT_EQ(s->client.ask("STAT").line, "1 <11111111@2.250.10>") << "GROUP makes the first current";
    EXPECT_EQ(s->client.ask("LAST").code, 422);
    EXPECT_EQ(s->client.ask("NEXT").line, "2 <22222222@2.250.20> retrieved");
    EXPECT_EQ(s->client.ask("NEXT").line.substr(0, 2), "4 ") << "the deleted one is passed over";
    EXPECT_EQ(s->client.ask("LAST").line.substr(0, 2), "2 ");
    // Article 8 is the last, so NEXT has nowhere to go, and the refusal must leave 8 current for
    // the check below.
    s->client.ask("STAT 8");
    EXPECT_EQ(s->client.ask("NEXT").code, 421);
    EXPECT_EQ(s->client.ask("HEAD <22222222@2.250.20>").code, 221);
    EXPECT_EQ(s->client.ask("STAT").line.substr(0, 2), "8 ") << "a message-id leaves the current article";
    // A number that is well formed but has no article gives 423, and 0 counts as such. What is not
    // a single number, a range included, gives 501.
    EXPECT_EQ(s->client.ask("ARTICLE 99").code, 423);
    EXPECT_EQ(s->client.ask("ARTICLE 0").code, 423);
    EXPECT_EQ(s->client.ask("ARTICLE abc").code, 501);
    EXPECT_EQ(s->client.ask("ARTICLE 1-2").code, 501);
    // An empty group can be selected but has no first article to make current, so STAT answers 420
    // and not the 412 of having no group.
    EXPECT_EQ(s->client.ask("GROUP empty").code, 211);
    EXPECT_EQ(s->client.ask("STAT").code, 420);
}

TEST_F(NntpTest, OverviewFieldsMatchTheArticles)
{
    auto s = connect();
    s->client.ask("GROUP os2prog");
    NntpResponse over = s->client.ask("OVER 1-");
    ASSERT_EQ(over.code, 224);
    // Eight messages less the deleted number 3.
    ASSERT_EQ(over.lines.size(), 7u);
    for (const std::string& line : over.lines) {
        // Cuts the line at its tabs and keeps empty fields, so an article without References still
        // has eight. In order they are number, subject, from, date, message-id, references, bytes
        // and lines.
        std::vector<std::string> f;
        size_t i = 0;
        for (size_t tab; (tab = line.find('\t', i)) != std::string::npos; i = tab + 1)
            f.push_back(line.substr(i, tab - i));
        f.push_back(line.substr(i));
        ASSERT_EQ(f.size(), 8u) << line;
        NntpResponse a = s->client.ask("ARTICLE " + f[0]);
        ASSERT_EQ(a.code, 220);
        EXPECT_EQ(f[1], header(a, "Subject"));
        EXPECT_EQ(f[2], header(a, "From"));
        EXPECT_EQ(f[3], header(a, "Date"));
        EXPECT_EQ(f[4], header(a, "Message-ID"));
        EXPECT_EQ(f[5], header(a, "References") == "<missing>" ? "" : header(a, "References"));
        // The size as sent, CR LF line ends, before dot-stuffing.
        size_t bytes = 0;
        for (const std::string& l : a.lines)
            bytes += l.size() + 2;
        EXPECT_EQ(f[6], std::to_string(bytes)) << line;
        EXPECT_EQ(f[7], std::to_string(body(a).size())) << line;
    }
    // The deleted article is left out of a range without an error; only a range with nothing left
    // in it, as in the next two checks, is refused.
    EXPECT_EQ(s->client.ask("XOVER 2-3").lines.size(), 1u);
    EXPECT_EQ(s->client.ask("OVER 3").code, 423) << "only the deleted one";
    EXPECT_EQ(s->client.ask("OVER 100-200").code, 423);
    EXPECT_EQ(s->client.ask("OVER <22222222@2.250.20>").lines.front().substr(0, 2), "0\t");
    EXPECT_EQ(s->client.ask("OVER <gone@nowhere>").code, 430);
    // Sets the current article afresh, since the ARTICLE commands in the loop above have moved it.
    s->client.ask("STAT 6");
    EXPECT_EQ(s->client.ask("OVER").lines.front().substr(0, 2), "6\t") << "the current article";

    NntpResponse ids = s->client.ask("XHDR Message-ID 1-2");
    EXPECT_EQ(ids.code, 221);
    EXPECT_EQ(ids.lines, (std::vector<std::string>{"1 <11111111@2.250.10>", "2 <22222222@2.250.20>"}));
    EXPECT_EQ(s->client.ask("HDR Subject 1").lines, std::vector<std::string>{"1 Hello OS/2"});
    EXPECT_EQ(s->client.ask("HDR Newsgroups 2").lines, std::vector<std::string>{"2 os2prog"});
    // Asked by message-id, HDR puts 0 where the number would be, while XHDR repeats the message-id
    // itself. The 1 is the line count of article 2.
    EXPECT_EQ(s->client.ask("HDR :lines <22222222@2.250.20>").lines, std::vector<std::string>{"0 1"});
    EXPECT_EQ(s->client.ask("XHDR subject <22222222@2.250.20>").lines,
              std::vector<std::string>{"<22222222@2.250.20> Re: Hello OS/2"});
}

}  // namespace
