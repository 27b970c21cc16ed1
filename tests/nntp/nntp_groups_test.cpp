// The groups the server offers and what GROUP, LISTGROUP, LIST and NEWGROUPS tell of them.
#include "nntp_fixture.h"

#include "nntp/groups.h"

#include <algorithm>

namespace {

// Compares whole lines, so a wrong count or status letter fails as surely as a missing group.
bool has_line(const NntpResponse& r, const std::string& line)
{
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}

// rfind with position 0 can match only at the start of the line. Callers end the prefix with a
// space, so that it stands for a whole group name whatever numbers follow.
bool has_prefix(const NntpResponse& r, const std::string& prefix)
{
    return std::any_of(r.lines.begin(), r.lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST_F(NntpTest, EchoAndLocalAreasAreGroupsNetmailAndPrivateOnlyWhenAsked)
{
    auto s = connect();
    NntpResponse list = s->client.ask("LIST");
    ASSERT_EQ(list.code, 215);
    // LIST gives the highest number, the lowest number and the posting status. An empty group
    // shows a highest number one below its lowest, and the read-only area shows n.
    EXPECT_TRUE(has_line(list, "os2prog 8 1 y"));
    EXPECT_TRUE(has_line(list, "local 1 1 y"));
    EXPECT_TRUE(has_line(list, "empty 0 1 y"));
    EXPECT_TRUE(has_line(list, "readonly 1 1 n"));
    EXPECT_FALSE(has_prefix(list, "netmail "));
    EXPECT_FALSE(has_prefix(list, "private "));
    EXPECT_EQ(s->client.ask("GROUP netmail").code, 411);

    // Rebuilds board and groups with netmail and Private areas included, and asks through a new
    // session.
    make_board(true);
    auto t = connect();
    list = t->client.ask("LIST ACTIVE");
    EXPECT_TRUE(has_line(list, "netmail 2 1 y"));
    EXPECT_TRUE(has_line(list, "private 1 1 y"));
    // Only the message to one of the user's names is served.
    NntpResponse g = t->client.ask("LISTGROUP netmail");
    EXPECT_EQ(g.code, 211);
    // Count 1, lowest 1, highest 2: message 2, to somebody else, still raises the highest number
    // but is neither counted nor listed.
    EXPECT_EQ(g.line, "1 1 2 netmail list follows");
    EXPECT_EQ(g.lines, std::vector<std::string>{"1"});
}

TEST_F(NntpTest, GroupCountsLeaveOutDeletedMessagesAndFollowAppends)
{
    auto s = connect();
    NntpResponse g = s->client.ask("GROUP os2prog");
    EXPECT_EQ(g.code, 211);
    // GROUP puts the count first, then lowest and highest. Of 8 messages number 3 is deleted,
    // which leaves 7 while the highest stays 8.
    EXPECT_EQ(g.line, "7 1 8 os2prog");
    EXPECT_EQ(s->client.ask("group OS2PROG").line, "7 1 8 os2prog") << "names in any case";
    EXPECT_EQ(s->client.ask("GROUP empty").line, "0 1 0 empty");
    EXPECT_EQ(s->client.ask("GROUP nosuch").code, 411);

    NntpResponse lg = s->client.ask("LISTGROUP os2prog");
    EXPECT_EQ(lg.lines, (std::vector<std::string>{"1", "2", "4", "5", "6", "7", "8"}));
    // The range 2-4 spans three numbers but lists two, because 3 is deleted; 7- runs on to the end
    // of the group.
    EXPECT_EQ(s->client.ask("LISTGROUP os2prog 2-4").lines, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(s->client.ask("LISTGROUP os2prog 7-").lines, (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(s->client.ask("LISTGROUP os2prog x-y").code, 501);

    // What another program appends is counted at the next GROUP.
    TestMessage more;
    // The new message gets number 9, so count and highest each rise by one, in the session already
    // open and without building the groups again.
    more.subject = "Appended";
    append_message(echo_area, more);
    EXPECT_EQ(s->client.ask("GROUP os2prog").line, "8 1 9 os2prog");
    EXPECT_TRUE(has_line(s->client.ask("LIST ACTIVE os2*"), "os2prog 9 1 y"));
}

TEST_F(NntpTest, ListVariants)
{
    auto s = connect();
    NntpResponse n = s->client.ask("LIST NEWSGROUPS");
    EXPECT_EQ(n.code, 215);
    EXPECT_TRUE(has_line(n, "os2prog\tOS/2 programming"));
    // LOCAL is given no description by make_board, so its name stands in the description column.
    EXPECT_TRUE(has_line(n, "local\tLOCAL"));
    // l* takes in local, then the later !loc?l takes it out again; no other group begins with l,
    // so nothing is left.
    EXPECT_EQ(s->client.ask("LIST NEWSGROUPS l*,!loc?l").lines.size(), 0u);
    EXPECT_EQ(s->client.ask("LIST ACTIVE *o*").lines.size(), 3u);  // os2prog, local, readonly
    EXPECT_EQ(s->client.ask("LIST OVERVIEW.FMT").lines,
              (std::vector<std::string>{"Subject:", "From:", "Date:", "Message-ID:", "References:", ":bytes", ":lines"}));
    EXPECT_EQ(s->client.ask("LIST HEADERS").code, 215);
    // 503 answers a LIST keyword that is known but has nothing to offer, 501 one that is not known
    // at all.
    EXPECT_EQ(s->client.ask("LIST MOTD").code, 503);
    EXPECT_EQ(s->client.ask("LIST BOGUS").code, 501);
}

TEST_F(NntpTest, NewgroupsListsGroupsBegunSinceTheDate)
{
    auto s = connect();
    NntpResponse r = s->client.ask("NEWGROUPS 20240101 000000 GMT");
    EXPECT_EQ(r.code, 231);
    // The messages of this group are dated 5 March 2024, later than the date asked for.
    EXPECT_TRUE(has_prefix(r, "os2prog "));
    EXPECT_FALSE(has_prefix(r, "empty ")) << "a group without messages has no start";
    EXPECT_TRUE(has_prefix(s->client.ask("NEWGROUPS 300101 000000"), "os2prog ")) << "30 is 1930, never ahead";
    // A date far ahead is valid and gives an empty list, not an error.
    EXPECT_TRUE(s->client.ask("NEWGROUPS 99990101 000000 GMT").lines.empty());
    // A date needs six or eight digits, so 2024 alone is refused, as is any zone word like UTC in
    // the place of GMT.
    EXPECT_EQ(s->client.ask("NEWGROUPS 2024 000000").code, 501);
    EXPECT_EQ(s->client.ask("NEWGROUPS 20240101 000000 UTC").code, 501);
}

}  // namespace
