// The reply tree of the message list: built from the base's links and the MSGID / REPLY
// kludges, shown with Tab in Alt-L, followed by the reader's next key.
#include "base/msg_header.h"
#include "core/globals.h"
#include "reader/reader_state.h"
#include "reader/reply_tree.h"
#include "reader/search.h"
#include "reader/selection.h"
#include "support/board.h"
#include "support/headless_screen.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A link list is indexed from 0 while messages count from 1, so the first entry built here
// describes message 1. A reply_to of 0 means no link from the base, and an empty string means that
// kludge is absent.
ReplyLinks link(uint16_t reply_to, std::string msgid = {}, std::string reply = {})
{
    ReplyLinks l;
    l.reply_to = reply_to;
    l.msgid = std::move(msgid);
    l.reply = std::move(reply);
    return l;
}

// The tree as "msg:depth" in tree order.
std::string shape(const ReplyTree& tree, const std::vector<bool>& closed = {})
{
    // closed is indexed by message number. Left empty it closes nothing, so the whole tree is
    // listed; each entry ends in a space, which the expected strings carry too.
    std::string out;
    for (const ReplyTreeLine& line : reply_tree_lines(tree, closed))
        out += std::to_string(line.msg) + ":" + std::to_string(line.depth) + " ";
    return out;
}

struct TreeCase {
    const char* name;
    std::vector<ReplyLinks> links;
    const char* shape;
};

// In the first case 3 links to 1 and 4 links to 2, so 4 comes before 3: a branch is finished
// before its next sibling. KludgesOnly pairs "AA" with "aa", so the build must ignore case. In the
// ring 1 answers 3, 3 answers 2 and 2 answers 1; the cut makes 1 the root and leaves 2, 3 and 4
// below it.
const TreeCase tree_cases[] = {
    {"ReplyLinks", {link(0), link(1), link(1), link(2)}, "1:0 2:1 4:2 3:1 "},
    {"KludgesOnly",
     {link(0, "2:250/1 aa"), link(0, "2:250/2 bb", "2:250/1 AA"), link(0, "2:250/3 cc", "2:250/2 bb")},
     "1:0 2:1 3:2 "},
    // Message 3's link points at 1, but its REPLY names message 2's MSGID: the link is stale.
    {"StaleLinkLosesToKludge",
     {link(0, "x1"), link(1, "x2", "x1"), link(1, "x3", "x2"), link(2)},
     "1:0 2:1 3:2 4:2 "},
    {"MissingOriginalIsARoot", {link(0, "a"), link(0, "b", "gone"), link(9), link(1)}, "1:0 4:1 2:0 3:0 "},
    {"SelfReplyIsARoot", {link(1, "s", "s"), link(1)}, "1:0 2:1 "},
    {"RingIsCutAtItsLowestMessage", {link(3), link(1), link(2), link(2)}, "1:0 2:1 3:2 4:2 "},
    {"KludgeRing", {link(0, "a", "b"), link(0, "b", "a")}, "1:0 2:1 "},
};

class ReplyTreeBuild : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ReplyTreeBuild, EveryMessageOnceUnderWhatItAnswers)
{
    const ReplyTree tree = reply_tree_build(GetParam().links);
    EXPECT_EQ(GetParam().shape, shape(tree));
    // The order must be as long as the input, so a message dropped or listed twice fails here as
    // well.
    EXPECT_EQ(GetParam().links.size(), reply_tree_order(tree).size());
}

// GoogleTest needs case names that are unique and made of letters, digits or underscores; keep to
// that when adding a row.
INSTANTIATE_TEST_SUITE_P(Cases, ReplyTreeBuild, ::testing::ValuesIn(tree_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyTree, RailsAndClosedBranches)
{
    // Message 1 has the answers 2 and 4, 3 answers 2, and 5 is a root of its own.
    const ReplyTree tree = reply_tree_build({link(0), link(1), link(2), link(1), link(0)});
    const std::vector<ReplyTreeLine> lines = reply_tree_lines(tree, {});
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("", lines[0].rails);
    EXPECT_EQ("\xc3\xc4", lines[1].rails);      // ├─ 2, a sibling follows
    EXPECT_EQ("\xb3 \xc0\xc4", lines[2].rails);  // │ └─ 3
    EXPECT_EQ("\xc0\xc4", lines[3].rails);      // └─ 4, the last answer
    // Six entries for five messages, because the index is the message number and entry 0 goes
    // unused.
    std::vector<bool> closed(6);
    closed[2] = true;
    // Closing 2 hides its answer 3 but keeps 2 itself and the depths of the others.
    EXPECT_EQ("1:0 2:1 4:1 5:0 ", shape(tree, closed));
    EXPECT_EQ("\xc3+", reply_tree_lines(tree, closed)[1].rails) << "a closed branch shows +";
}

TEST(ReplyTree, ALongChainOfTheLargestAreaNeitherRecursesNorRepeats)
{
    // 65535 is the largest number a uint16_t link can hold. An implementation that recursed once
    // per level could exhaust the stack on a chain this deep.
    std::vector<ReplyLinks> links(65535);
    for (size_t i = 1; i < links.size(); ++i)
        links[i].reply_to = static_cast<uint16_t>(i);  // each answers the one before
    // The ring is cut at its lowest message, so 1 becomes the root and the order runs 1, 2, 3 up
    // to 65535.
    links[0].reply_to = 65535;                         // and the first the last: one big ring
    const ReplyTree tree = reply_tree_build(links);
    const std::vector<uint16_t> order = reply_tree_order(tree);
    ASSERT_EQ(65535u, order.size());
    // ASSERT stops at the first wrong entry; EXPECT could print tens of thousands of failures.
    for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(i + 1, order[i]);
    // The limit of 12 applies to the rails, at two characters a level, hence 24. The depth is
    // still the true one: message 65535 has 65534 messages above it.
    const std::vector<ReplyTreeLine> lines = reply_tree_lines(tree, {}, 12);
    EXPECT_EQ(65534, lines.back().depth);
    EXPECT_LE(lines.back().rails.size(), 24u) << "rails are drawn for 12 levels at most";
}

TEST(ReplyTree, LinksOfPlainAndPackedTexts)
{
    ReplyLinks plain;
    reply_links_of_text("\x01MSGID: 2:250/1 12AB\r\x01REPLY: 2:250/2 ff\rHello\r", false, plain);
    // The id is stored in lower case and without the kludge's name.
    EXPECT_EQ("2:250/1 12ab", plain.msgid);
    EXPECT_EQ("2:250/2 ff", plain.reply);
    ReplyLinks packed;
    // With the packed flag the ids are taken from plain lines at the front, with no kludge names:
    // the second line is the MSGID and the empty third one gives an empty REPLY.
    reply_links_of_text(std::string("1234\r2:250/1 77\r\r\x80\x01\x02", 19), true, packed);
    EXPECT_EQ("2:250/1 77", packed.msgid);
    EXPECT_EQ("", packed.reply);
    ReplyLinks none;
    reply_links_of_text("Just text\r\x01MSGID: late\r", false, none);
    EXPECT_EQ("late", none.msgid) << "a kludge after the first lines still counts";
}

class ReplyTreeList : public HeadlessTest {
protected:
    void SetUp() override
    {
        board_reset(dir, 10);
        // Message 3 answers 1 and 4 answers 3, while 2 answers nothing. The tree order 1, 3, 4, 2
        // therefore differs from the plain order, which lets the tests tell the two views apart.
        std::vector<BoardMessage> m = board_messages(4);
        m[0].text = "\x01MSGID: 2:250/1 1\rFirst\r";
        m[1].text = "\x01MSGID: 2:250/1 2\rSecond\r";
        m[2].subject = "Re: Subject 1";
        m[2].text = "\x01MSGID: 2:250/1 3\r\x01REPLY: 2:250/1 1\rAnswer\r";
        m[3].text = "\x01MSGID: 2:250/1 4\r\x01REPLY: 2:250/1 3\rAnswer to the answer\r";
        board_write_area(dir, 1, m);
        board_add_area(1, "TEST.ECHO");
        area_change(1);
        // The view is a global that outlives msg_list(), so it is reset before and after each
        // test; otherwise one test's open tree would greet the next.
        reply_tree_view = ReplyTreeView{};
    }
    void TearDown() override { reply_tree_view = ReplyTreeView{}; }

    std::string window_line(int n) const
    {
        const Window* w = ui_state.top;
        // Row 0 is the first one inside the frame, and two columns are taken off the width for the
        // borders.
        return w ? screen.text(w->x + 1, w->y + 1 + n, w->width - 2) : "";
    }
    std::string window_title() const
    {
        const Window* w = ui_state.top;
        return w ? screen.text(w->x, w->y, w->width) : "";
    }

    TempDir dir;
};

TEST_F(ReplyTreeList, TabShowsRepliesUnderTheirOriginalAndEnterChoosesOne)
{
    current_msg = 1;
    std::vector<std::string> flat, tree;
    std::string title;
    // The steps are queued before msg_list() runs and play while it waits for keys, so the
    // captured rows can be checked once it has returned.
    screen.then([&] {
        for (int i = 0; i < 4; ++i)
            flat.push_back(window_line(i));
        screen.keys({'\t'});
    });
    screen.then([&] {
        title = window_title();
        for (int i = 0; i < 4; ++i)
            tree.push_back(window_line(i));
        // The bar is on message 1; down twice is message 4, the answer to the answer.
        screen.keys({key_down, key_down, key_enter});
    });
    EXPECT_EQ(4, msg_list());
    EXPECT_EQ("2", flat[1].substr(1, 1));
    EXPECT_NE(std::string::npos, title.find(" Replies in Area#1 -- Tab for the list, F10 to jump "));
    EXPECT_EQ("1", tree[0].substr(1, 1));
    EXPECT_EQ("3", tree[1].substr(1, 1)) << "the answer stands under its original";
    EXPECT_EQ("4", tree[2].substr(1, 1));
    EXPECT_EQ("2", tree[3].substr(1, 1));
    EXPECT_NE(std::string::npos, tree[1].find("Re: Subject 1"));
    // Choosing a message leaves the tree view switched on, with its order still filled in.
    EXPECT_TRUE(reply_tree_view.on);
    EXPECT_EQ((std::vector<uint16_t>{1, 3, 4, 2}), reply_tree_view.order);
}

TEST_F(ReplyTreeList, LeftClosesABranchAndRightOpensIt)
{
    // Starting with the view on makes the list open as a tree, so no Tab is needed.
    reply_tree_view.on = true;
    current_msg = 1;
    std::vector<std::string> closed, opened;
    screen.then([&] { screen.keys({key_left}); });
    screen.then([&] {
        for (int i = 0; i < 2; ++i)
            closed.push_back(window_line(i));
        // '+' opens the branch again, which puts 3 back in the row that 2 had moved up to.
        screen.keys({'+'});
    });
    screen.then([&] {
        for (int i = 0; i < 4; ++i)
            opened.push_back(window_line(i));
        screen.keys({key_esc});
    });
    EXPECT_EQ(1, msg_list());
    EXPECT_EQ("2", closed[1].substr(1, 1)) << "1's answers are hidden";
    EXPECT_EQ("3", opened[1].substr(1, 1));
}

}  // namespace

namespace {

class MatchList : public HeadlessTest {
protected:
    void SetUp() override
    {
        board_reset(dir, 10);
        // Messages 2 and 4 of each area match, which makes two matches an area and six in total.
        for (uint16_t area : {1, 2, 3}) {
            std::vector<BoardMessage> m = board_messages(5);
            m[1].from = m[3].from = "Wanted Writer";
            board_write_area(dir, area, m);
            board_add_area(area, "AREA" + std::to_string(area));
        }
        // The starting place is neither the first area nor the area read later, so a failure to
        // restore it would show.
        area_change(2);
        current_msg = 4;
        search_criteria = SearchCriteria{};
        std::strcpy(search_criteria.from1, "Wanted Writer");
    }
    void TearDown() override { search_criteria = SearchCriteria{}; }

    // The lines of the list window below its column titles.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        const Window* w = ui_state.top;
        // Row 0 is the frame and row 1 the column titles; the last row is the frame again. Blank
        // rows are skipped, and 12 columns are enough for the area and message numbers.
        for (int r = 2; w && r < w->height - 1; ++r) {
            const std::string line = screen.text(w->x + 1, w->y + r, w->width - 2);
            if (line.find_first_not_of(' ') != std::string::npos)
                out.push_back(line.substr(0, 12));
        }
        return out;
    }
    std::string title() const
    {
        const Window* w = ui_state.top;
        return w ? screen.text(w->x, w->y, w->width) : "";
    }

    TempDir dir;
};

TEST_F(MatchList, EveryMatchOfEveryAreaAndEnterReadsOne)
{
    std::string heading, done;
    std::vector<std::string> found;
    screen.then([&] { screen.keys({key_f10}); });
    screen.paced();
    // The search has gone through every area when the bar moves: End, then Enter reads.
    screen.key_at_poll(key_end, 10);
    screen.then([&] {
        done = title();
        heading = screen.text(ui_state.top->x + 1, ui_state.top->y + 1, 40);
        found = lines();
        screen.keys({key_enter});
    });
    bool read = false;
    screen.then([&] {
        read = screen.text(0).find("Wanted Writer") != std::string::npos;
        screen.keys({key_esc});
    });
    // The first ESC leaves the message that was read, the second leaves the match list.
    screen.then([&] { screen.keys({key_esc}); });
    match_list();
    EXPECT_NE(std::string::npos, heading.find("Area  Msg   From")) << heading;
    EXPECT_NE(std::string::npos, done.find(" 6 matches -- Enter reads, ESC returns ")) << done;
    EXPECT_EQ((std::vector<std::string>{"*1     2    ", "*1     4    ", "*2     2    ", "*2     4    ",
                                        "*3     2    ", "*3     4    "}),
              found);
    EXPECT_TRUE(read) << "Enter read area 3's message 4";
    EXPECT_EQ(2, current_area) << "the area current before is current again";
    EXPECT_EQ(4, current_msg);
}

TEST_F(MatchList, EscStopsTheSearchAndThenLeaves)
{
    std::string stopped;
    std::vector<std::string> found;
    // ESC while the search is on: typed once the first area has been searched.
    screen.then([&] {
        screen.keys({key_f10});
        screen.paced();
        screen.key_at_poll(key_esc, 1);
    });
    screen.then([&] {
        // The first ESC ends the search but keeps the list open with what it has found; it takes
        // the second to leave.
        stopped = title();
        found = lines();
        screen.keys({key_esc});
    });
    match_list();
    EXPECT_NE(std::string::npos, stopped.find(" -- Enter reads, ESC returns ")) << stopped;
    EXPECT_FALSE(found.empty());
    // Six would mean that the search had run to its end before ESC took effect.
    EXPECT_LT(found.size(), 6u) << "stopped before the last area";
    EXPECT_EQ(2, current_area);
}

}  // namespace
