// The parsers of what clients send and the forms the server writes: command words, ranges,
// message-ids, NEWGROUPS times, wildmats, MIME pieces, posted articles, FidoNet names.
#include "nntp/article.h"
#include "nntp/command.h"
#include "nntp/mime.h"
#include "nntp/pmnntp_main.h"
#include "nntp/posted_article.h"
#include "platform/utc_time.h"

#include <gtest/gtest.h>

namespace {

TEST(NntpParse, CommandsRangesAndMessageIds)
{
    NntpCommand c;
    // Blanks around the line are dropped, a tab separates words as a space does, and only the verb
    // is put in capitals; arguments keep their case.
    ASSERT_TRUE(parse_command("  group\tos2prog  ", c));
    EXPECT_EQ(c.verb, "GROUP");
    EXPECT_EQ(c.args, std::vector<std::string>{"os2prog"});
    EXPECT_FALSE(parse_command("", c));
    EXPECT_FALSE(parse_command(" \t ", c));
    // A control character anywhere refuses the line. The literal is split because b is a hex digit
    // and would join the escape.
    EXPECT_FALSE(parse_command("GROUP a\x01" "b", c));
    std::string words = "LIST";
    // LIST is the first word, so the 15 passes bring the line to exactly 16.
    for (int i = 1; i < 16; ++i)
        words += " x";
    EXPECT_TRUE(parse_command(words, c)) << "16 words";
    EXPECT_FALSE(parse_command(words + " x", c)) << "17 words";

    struct RangeCase {
        const char* text;
        bool ok;
        uint32_t low, high;
    };
    // An open end becomes 0x7fffffff, and a number too large for the range is held to the same
    // value rather than refused. 9-3 parses as it stands, with low above high, so code that walks
    // a range must cope with that. A missing first number is an error.
    for (const RangeCase& r : {RangeCase{"5", true, 5, 5}, RangeCase{"5-", true, 5, 0x7fffffff},
                               RangeCase{"3-9", true, 3, 9}, RangeCase{"9-3", true, 9, 3},
                               RangeCase{"99999999999", true, 0x7fffffff, 0x7fffffff}, RangeCase{"-3", false, 0, 0},
                               RangeCase{"3-x", false, 0, 0}, RangeCase{"", false, 0, 0},
                               RangeCase{"3--4", false, 0, 0}}) {
        ArticleRange out;
        EXPECT_EQ(parse_range(r.text, out), r.ok) << r.text;
        // The bounds are compared only for ranges that parse; for the others the zeros in the
        // table are mere fillers.
        if (r.ok) {
            EXPECT_EQ(out.low, r.low) << r.text;
            EXPECT_EQ(out.high, r.high) << r.text;
        }
    }
    EXPECT_TRUE(is_message_id("<a@b>"));
    EXPECT_FALSE(is_message_id("<>"));
    EXPECT_FALSE(is_message_id("<a b@c>"));
    EXPECT_FALSE(is_message_id("a@b"));
    // With its brackets this id has 252 characters, over the limit of 250 that NNTP sets.
    EXPECT_FALSE(is_message_id("<" + std::string(250, 'a') + ">"));

    std::string host;
    uint16_t port = 0;
    EXPECT_TRUE(parse_listen_address("127.0.0.1:1119", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 1119);
    // The brackets around an IPv6 address are taken off the host. Port 0 is valid here and leaves
    // the choice of port to the system.
    EXPECT_TRUE(parse_listen_address("[::1]:0", host, port));
    EXPECT_EQ(host, "::1");
    // In order: no port, no host, an empty port, a port over 65535, an IPv6 address without
    // brackets, a bracket left open, and a letter after the port.
    for (const char* bad : {"127.0.0.1", ":119", "host:", "host:70000", "::1:119", "[::1:119", "h:1x"})
        EXPECT_FALSE(parse_listen_address(bad, host, port)) << bad;
}

TEST(NntpParse, NewgroupsTimesAndWildmats)
{
    std::tm t{};
    t.tm_year = 125;
    t.tm_mon = 5;
    t.tm_mday = 1;
    // The present is handed to the parser as an argument, so the century chosen below does not
    // depend on the day the test runs.
    const time_t now = utc_seconds(t);  // 1 June 2025
    time_t out = 0;
    ASSERT_TRUE(parse_newgroups_time("250101", "120000", true, now, out));
    EXPECT_EQ(utc_time(out).tm_year, 125);
    // January 2026 would lie after June 2025, so 26 is taken as 1926, which is tm_year 26; 250101
    // above is already past and stays 2025.
    ASSERT_TRUE(parse_newgroups_time("260101", "000000", true, now, out));
    EXPECT_EQ(utc_time(out).tm_year, 26) << "a two-digit year never lies ahead";
    // Eight digits carry their own century, so no guess is made.
    ASSERT_TRUE(parse_newgroups_time("19991231", "235959", true, now, out));
    EXPECT_EQ(utc_time(out).tm_mday, 31);
    // Seven digits, day 32, month 13 and a letter among the digits.
    for (const char* bad : {"2025011", "250132", "251301", "25x101"})
        EXPECT_FALSE(parse_newgroups_time(bad, "000000", true, now, out)) << bad;
    EXPECT_FALSE(parse_newgroups_time("250101", "246000", true, now, out));

    EXPECT_TRUE(wildmat_match("*", "any.group"));
    EXPECT_TRUE(wildmat_match("os2*", "os2prog"));
    EXPECT_TRUE(wildmat_match("o?2prog", "os2prog"));
    // A pattern must cover the whole name, so os2 without a star does not match os2prog.
    EXPECT_FALSE(wildmat_match("os2", "os2prog"));
    EXPECT_FALSE(wildmat_match("*,!os2*", "os2prog"));
    EXPECT_TRUE(wildmat_match("*,!os2*,os2p*", "os2prog")) << "the last match decides";
    EXPECT_TRUE(wildmat_match("a*b*c*d", "aXbYcZd"));
    // The stars can take X, Y and Z, but the final d has nothing to match.
    EXPECT_FALSE(wildmat_match("a*b*c*d", "aXbYcZ"));
}

TEST(NntpParse, MimePieces)
{
    EXPECT_EQ(base64_encode("Grüße"), "R3LDvMOfZQ==");
    EXPECT_EQ(base64_decode("R3LDvM\r\nOfZQ=="), "Grüße");
    // =3D becomes an equals sign, the = at the line end joins the lines, and =XY is kept because
    // it is not a hex pair.
    EXPECT_EQ(quoted_printable_decode("a=3Db=\r\nc=XY"), "a=bc=XY");
    // The blank between two encoded words is dropped; the space before aus comes from inside the
    // second word.
    EXPECT_EQ(header_decode("=?utf-8?q?Gr=C3=BC=C3=9Fe?= =?ISO-8859-1?B?IGF1cw==?= Welt"), "Grüße aus Welt");
    EXPECT_EQ(header_decode("=?koi8-r?B?8NLJ18XU?="), "Привет");
    // A word in an unknown charset is left as it was, not lost.
    EXPECT_EQ(header_decode("=?nosuch?B?eHg=?= plain"), "=?nosuch?B?eHg=?= plain");
    EXPECT_EQ(header_encode("Plain words"), "Plain words");
    // 60 letters and ü make 62 bytes, too many for one encoded word of 75 characters in base64 or
    // Q form, so the encoder has to split.
    const std::string long_text(60, 'x');
    const std::string encoded = header_encode(long_text + "ü");
    EXPECT_EQ(header_decode(encoded), long_text + "ü");
    for (size_t at = 0, next; at < encoded.size(); at = next + 1) {
        // find gives npos after the last word; the min turns that into the end of the string, and
        // at then passes the size and ends the loop.
        next = std::min(encoded.find(' ', at), encoded.size());
        EXPECT_LE(next - at, 75u);
    }
}

TEST(NntpParse, PostedArticles)
{
    PostedArticle a;
    std::string why;
    // Mixes CR LF and bare LF, folds the subject and repeats group a: the fold becomes one space,
    // names are found in any case, and the repeated group is dropped.
    ASSERT_TRUE(parse_posted_article("Subject: Two\r\n words\r\nNewsgroups: a, b ,a\n\nbody\nline\n", a, why));
    EXPECT_EQ(*posted_header(a, "subject"), "Two words");
    EXPECT_EQ(posted_groups(*posted_header(a, "Newsgroups")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.body, "body\r\nline\r\n");
    std::string text;
    // The body is held with CR LF line ends, while the text for the base ends its lines in CR
    // alone.
    ASSERT_TRUE(posted_body_text(a, text, why));
    EXPECT_EQ(text, "body\rline\r");
    // Refused in turn: a folded line with no header before it, an article with no headers, and a
    // field name holding a space.
    EXPECT_FALSE(parse_posted_article(" folded first\n\n", a, why));
    EXPECT_FALSE(parse_posted_article("\nbody only\n", a, why));
    EXPECT_FALSE(parse_posted_article("Bad Name: x\n\n", a, why));
    ASSERT_TRUE(parse_posted_article("Content-Type: text/plain; charset=\"iso-8859-1\"\n"
                                     "Content-Transfer-Encoding: base64\n\nR3L8\n",
                                     a, why));
    ASSERT_TRUE(posted_body_text(a, text, why));
    EXPECT_EQ(text, "Grü");
    // An unknown transfer encoding passes the header parser and fails only when the body is
    // decoded, so callers must check both results.
    ASSERT_TRUE(parse_posted_article("Content-Transfer-Encoding: x-uuencode\n\nx\n", a, why));
    EXPECT_FALSE(posted_body_text(a, text, why));
    EXPECT_EQ(posted_last_reference("<a@b> <c@d>\t"), "<c@d>");
    EXPECT_EQ(posted_last_reference("none"), "");
}

TEST(NntpParse, FidoNetNamesInArticleForm)
{
    // The serial goes before the @ in small letters, and the address follows with its separators
    // turned into dots.
    EXPECT_EQ(message_id_from_msgid("2:250/101.7@FidoNet 65A1B2C3"), "<65a1b2c3@2.250.101.7.fidonet>");
    // Brackets in the origin are written as %3c and %3e and its @ as a dot, so that the result has
    // one @ and one pair of brackets. An origin without a serial, as below, gets 0.
    EXPECT_EQ(message_id_from_msgid("<abc@host> 1234"), "<1234@%3cabc.host%3e>");
    EXPECT_EQ(message_id_from_msgid("lonely"), "<0@lonely>");
    NetAddress a;
    a.zone = 2, a.net = 250, a.node = 101, a.point = 7;
    a.domain = "othernet";
    // The dot in the name calls for quotes around it. In the address the space after the dot is
    // dropped and the other becomes an underscore.
    EXPECT_EQ(from_header("J. Random Hacker", a), "\"J. Random Hacker\" <J.Random_Hacker@p7.f101.n250.z2.othernet>");
    // Point 0 leaves out the p label, and the FidoNet domain becomes fidonet.org.
    a.point = 0;
    a.domain = "FidoNet";
    EXPECT_EQ(from_header("Joe", a), "Joe <Joe@f101.n250.z2.fidonet.org>");
    int tz = 0;
    EXPECT_TRUE(parse_tzutc("-0500", tz));
    // Hours and minutes become minutes: -0500 is -(5 * 60) = -300.
    EXPECT_EQ(tz, -300);
    EXPECT_TRUE(parse_tzutc("0100", tz));
    EXPECT_EQ(tz, 60);
    EXPECT_FALSE(parse_tzutc("1", tz));
    MsgHeader h;
    std::snprintf(h.date.data(), h.date.size(), "31 Dec 99  23:59:59");
    // The zone is only written after the time; the clock time itself is not shifted.
    EXPECT_EQ(article_date(h, DateZone::given, -300), "Fri, 31 Dec 1999 23:59:59 -0500");
    // A date text that cannot be read makes article_date fall back on the written_ fields, which
    // hold no time, hence midnight.
    std::snprintf(h.date.data(), h.date.size(), "garbage");
    h.written_year = 36, h.written_month = 2, h.written_day = 29;
    EXPECT_EQ(article_date(h, DateZone::unknown), "Sat, 01 Mar 2025 00:00:00 -0000")
        << "the day written (29 Feb 2025 is 1 Mar), zone unknown";
}

}  // namespace
