// The help viewer: the loader's index, topics by their first eight characters, paging,
// the boxes for no help, and the one wait for the loader.
#include "platform/clock.h"
#include "support/headless_screen.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The 30 lines make a window 33 rows high, with two for the frame and one for the prompt; that is
// more than the screen's 25, so the topic needs two pages.
std::string long_topic()
{
    std::string text = "<longtopi\r\n";
    for (int i = 1; i <= 30; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

class HelpTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        // The help state is shared by the whole program and outlives a test. The file name is
        // cleared as well, because the loader does nothing for a file it has already loaded.
        HelpState& h = help_state();
        h.file_name.clear();
        h.loaded = false;
        h.loading = false;
        h.topic_count = 0;
        h.topic_available = false;
        h.waits = 0;
        // LF, CR LF and CR line ends; two topics with the same first eight characters.
        file = dir.write("penmark.hlp", "<yesnohelp first\nPress Y or N.\n"
                                        "<yesnohelX\r\nThe second one.\r\n" +
                                            long_topic() + "<empty   \r<end>\n<after\nnever\n");
    }
    // Runs the loader on the test's own thread, so the index is complete when this returns.
    void load() { help_loader_thread(file); }
    std::vector<std::string> rows(int first, int last)
    {
        std::vector<std::string> out;
        for (int r = first; r <= last; ++r)
            out.push_back(screen.text(r));
        return out;
    }
    TempDir dir;
    std::string file;
};

TEST_F(HelpTest, LoaderIndexesTheTopics)
{
    load();
    const HelpState& h = help_state();
    ASSERT_TRUE(h.loaded);
    EXPECT_FALSE(h.loading);
    EXPECT_EQ(ui_state.help_key, key_f1);
    EXPECT_EQ(ui_state.help_callback, help_show);
    // There are four topics, because indexing stops at <end> and "<after" is not counted.
    ASSERT_EQ(h.topic_count, 4);
    EXPECT_STREQ(h.topics[0].key, "yesnohel");
    EXPECT_STREQ(h.topics[1].key, "yesnohel");
    EXPECT_STREQ(h.topics[2].key, "longtopi");
    EXPECT_STREQ(h.topics[3].key, "empty   ");
    // One line of text, two rows of frame and the prompt make 4. In the same way the topic without
    // text comes to 3.
    EXPECT_EQ(h.topics[0].height, 4);
    EXPECT_EQ(h.topics[0].width, 18);  // 13 characters + line end + 2 is below 18
    EXPECT_EQ(h.topics[1].width, 18);
    EXPECT_EQ(h.topics[2].height, 33);
    EXPECT_EQ(h.topics[3].height, 3);
    // The offset is that of the text behind the heading: "<yesnohelp first" has 16 characters and
    // its line end is the 17th.
    EXPECT_EQ(h.topics[0].offset, 17);
    // A second start with the same file does nothing.
    dir.write("penmark.hlp", "<other\n<end>\n");
    load();
    EXPECT_EQ(h.topic_count, 4);
}

TEST_F(HelpTest, WidthFollowsTheLongestLine)
{
    dir.write("penmark.hlp", "<wide\n" + std::string(40, 'w') + "\n<end>\n");
    // 40 characters, one for the line end and two for the frame make the 43 expected below.
    load();
    EXPECT_EQ(help_state().topics[0].width, 43);
}

TEST_F(HelpTest, FilesOfTheWrongKindAndTooManyTopics)
{
    // A file without topics still counts as loaded. Lines before the first topic are skipped, and
    // an <end> at the start hides the topic behind it.
    struct {
        std::string bytes;
        int topics;
    } cases[] = {
        {"", 0},
        {"not a help file\nat all\n", 0},
        {"a line before\n<topic\ntext\n", 1},
        {"<end>\n<topic\n", 0},
    };
    for (const auto& k : cases) {
        dir.write("penmark.hlp", k.bytes);
        // The name is the same in each case, so without this the loader would take the file as
        // already loaded and keep the old index.
        help_state().file_name.clear();
        load();
        EXPECT_TRUE(help_state().loaded) << k.bytes;
        EXPECT_EQ(help_state().topic_count, k.topics) << k.bytes;
    }
    std::string many;
    // Five topics more than the index holds: the loader stops at 200 and drops the rest.
    for (int i = 0; i < 205; ++i)
        many += "<t" + std::to_string(i) + "\ntext\n";
    dir.write("penmark.hlp", many);
    help_state().file_name.clear();
    load();
    EXPECT_EQ(help_state().topic_count, 200);
}

TEST_F(HelpTest, NoFileOrAFileThatCannotBeOpened)
{
    // Set beforehand, so that the 0 expected below shows that the loader itself switched the help
    // key off.
    ui_state.help_key = key_f1;
    help_loader_thread("");
    EXPECT_EQ(ui_state.help_key, 0);
    EXPECT_FALSE(help_state().loaded);
    bool said = false;
    // The test doesn't depend on the row the console has reached, so it looks through the whole
    // screen.
    for (int r = 0; r < 25; ++r)
        said = said || screen.text(r).find("Help file not found.") != std::string::npos;
    EXPECT_TRUE(said);

    help_loader_thread(dir.file("missing.hlp"));
    EXPECT_EQ(ui_state.help_key, 0);
    EXPECT_FALSE(help_state().loading);
    said = false;
    for (int r = 0; r < 25; ++r)
        said = said || screen.text(r).find("Can't open helpfile \"" + dir.file("missing.hlp") + "\"") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(HelpTest, StartReturnsOnceTheLoaderHasReported)
{
    // Without a file: its console line is there when the start returns.
    help_loader_start("");
    bool said = false;
    for (int r = 0; r < 25; ++r)
        said = said || screen.text(r).find("Help file not found.") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(ui_state.help_key, 0);
    // With one: F1 is the help key from then on, while the index may still be built.
    help_loader_start(file);
    EXPECT_EQ(ui_state.help_key, key_f1);
    EXPECT_EQ(ui_state.help_callback, help_show);
    // The index is built on another thread, so either state may be seen at this moment.
    EXPECT_TRUE(help_state().loading || help_state().loaded);
    // Waits for the loader to finish, as it works on the file and the help state that the next
    // test sets up anew.
    EXPECT_TRUE(wait_until([] { return help_state().loaded.load(); }));
}

TEST_F(HelpTest, TheLoaderReportsOnceBeforeIndexing)
{
    int reports = 0;
    // The report comes for a file that can't be opened too; whoever waits for it would otherwise
    // wait on.
    help_loader_thread(dir.file("missing.hlp"), [&] { ++reports; });
    EXPECT_EQ(reports, 1);
    help_loader_thread(file, [&] {
        ++reports;
        EXPECT_FALSE(help_state().loaded) << "reported before the index is built";
    });
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(help_state().loaded);
}

TEST_F(HelpTest, F1ShowsTheFirstTopicOfTheKeyAndHandsTheNextKeyOn)
{
    load();
    // The window opens at column 10, row 4. Two topics share the key "yesnohel", and the first
    // one's text is expected.
    help_set_topic(10, 4, "yesnohelp ");
    std::vector<std::string> shown;
    uint8_t attr = 0;
    // key_get handles F1 itself: it shows the help, waits there for the z and then returns the z
    // as its own result.
    screen.keys({key_f1});
    screen.then([&] {
        shown = rows(4, 7);
        attr = screen.attr(11, 5);
        screen.keys({'z'});
    });
    EXPECT_EQ(key_get(), 'z');  // the key that ends help goes to the dialog
    // A cell is one byte in the screen's character set, so byte positions are columns: the window
    // is 18 wide from column 10, and its inside begins at 11.
    EXPECT_EQ(shown[0].substr(10, 18), "\xC9\xCD DON'T PANIC! \xCD\xBB");
    EXPECT_EQ(shown[1].substr(11, 16), "Press Y or N.   ");
    EXPECT_EQ(shown[2].substr(11, 16), " << Continue >> ");
    EXPECT_EQ(attr, 0x70);
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_EQ(ui_state.in_help, 0);
}

TEST_F(HelpTest, TopicKeysAreCaseSensitive)
{
    load();
    help_set_topic(0, 0, "YESNOHELP ");
    EXPECT_FALSE(help_state().topic_available);
    // Five letters are filled up to the eight of "empty   ", the key of the fourth topic, which
    // has index 3.
    help_set_topic(0, 0, "empty");  // a short key is taken with blanks
    EXPECT_TRUE(help_state().topic_available);
    EXPECT_EQ(help_state().selected, 3);
}

TEST_F(HelpTest, LongTopicIsPaged)
{
    load();
    help_set_topic(0, 0, "longtopic ");
    std::vector<std::string> first, second;
    screen.then([&] {
        first = rows(0, 24);
        screen.keys({' '});
    });
    screen.then([&] {
        second = rows(0, 24);
        screen.keys({key_esc});
    });
    help_show();
    // The steps fill both lists; the rows are indexed next, so an empty list has to end the test
    // here.
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first[1].substr(1, 7), "Line 1 ");
    EXPECT_EQ(first[22].substr(1, 7), "Line 22");
    EXPECT_EQ(first[23].substr(1, 11), " << More >>");
    EXPECT_EQ(second[1].substr(1, 7), "Line 23");
    EXPECT_EQ(second[8].substr(1, 7), "Line 30");
    EXPECT_EQ(second[9].substr(1, 15), " << Continue >>");
    EXPECT_EQ(second[10].substr(1, 15), std::string(15, ' '));
    EXPECT_EQ(ui_state.top, nullptr);
}

TEST_F(HelpTest, EscAtMoreClosesHelp)
{
    load();
    help_set_topic(0, 0, "longtopic ");
    const auto before = screen.cells();
    screen.keys({key_esc});
    help_show();
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_EQ(screen.cells(), before);
    // No read found the input empty: the one ESC was enough to leave the whole topic, without a
    // second page or another key.
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(HelpTest, EscThatClosesHelpIsTakenAnyOtherKeyGoesOn)
{
    load();
    help_set_topic(5, 5, "empty     ");
    // Both keys are queued at once. If help handed ESC on, the key_get below would return it
    // before the x.
    screen.keys({key_esc, 'x'});
    help_show();
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_EQ(key_get(), 'x') << "ESC only closed help: it would leave the screen beneath";
    screen.keys({key_home});
    help_show();
    EXPECT_EQ(key_get(), key_home) << "the screen beneath gets the key that closed help";
    EXPECT_EQ(screen.dry_reads(), 0u);
}

TEST_F(HelpTest, TopicWithoutTextShowsOnlyContinue)
{
    load();
    help_set_topic(5, 5, "empty     ");
    int height = 0, width = 0;
    std::string line;
    // Size and text are read while help waits, as the window is gone once help_show returns. With
    // its corner at (5, 5), the inside starts at (6, 6).
    screen.then([&] {
        height = ui_state.top->height;
        width = ui_state.top->width;
        line = screen.text(6, 6, 16);
    });
    help_show();
    EXPECT_EQ(height, 3);
    EXPECT_EQ(width, 18);
    EXPECT_EQ(line, " << Continue >> ");
}

TEST_F(HelpTest, BoxesWhenThereIsNoHelp)
{
    std::string text;
    screen.then([&] { text = screen.text(ui_state.status ? ui_state.status->y + 1 : 0); });
    help_show();
    EXPECT_NE(text.find(" Help not loaded (yet) "), std::string::npos) << text;

    load();
    // Now the index is there but the dialog names no topic, which gives a different box. Its title
    // is in the top frame, so two rows are read.
    help_set_topic(0, 0, nullptr);
    screen.then([&] {
        text = screen.text(ui_state.status->y) + screen.text(ui_state.status->y + 1);
    });
    help_show();
    EXPECT_NE(text.find(" Sorry "), std::string::npos) << text;
    EXPECT_NE(text.find(" No help available here "), std::string::npos) << text;
    EXPECT_EQ(ui_state.status, nullptr);
}

TEST_F(HelpTest, WaitsForTheLoaderOnceForFiveSeconds)
{
    HelpState& h = help_state();
    h.file_name = file;
    h.loading = true;  // a loader at work that does not finish
    uint64_t start = clock_now_ms();
    help_set_topic(0, 0, "yesnohelp ");
    EXPECT_GE(clock_now_ms() - start, 5000u);
    // Ten waits in 5000 ms come to 500 ms each. The count is kept, so the second call below finds
    // the waiting used up and returns at once.
    EXPECT_EQ(h.waits, 10);
    EXPECT_EQ(ui_state.status, nullptr);
    start = clock_now_ms();
    help_set_topic(0, 0, "yesnohelp ");
    EXPECT_LT(clock_now_ms() - start, 500u);
    // No thread stands behind this flag, so the test has to take it back itself.
    h.loading = false;
}

TEST_F(HelpTest, F1WaitsForTheLoaderAsTheTopicDoesOnceForAll)
{
    HelpState& h = help_state();
    h.file_name = file;
    h.loading = true;  // a loader at work that does not finish
    std::string text;
    screen.then([&] { text = screen.text(ui_state.status ? ui_state.status->y + 1 : 0); });
    // Here F1 comes first and uses up the waiting; the help_set_topic after it draws on the same
    // count and must not wait again.
    uint64_t start = clock_now_ms();
    help_show();
    EXPECT_GE(clock_now_ms() - start, 5000u);
    EXPECT_NE(text.find(" Help not loaded (yet) "), std::string::npos) << text;
    start = clock_now_ms();
    help_set_topic(0, 0, "yesnohelp ");
    EXPECT_LT(clock_now_ms() - start, 500u) << "the wait was spent";
    h.loading = false;
}

TEST_F(HelpTest, NoWaitWithoutALoaderAtWork)
{
    const uint64_t start = clock_now_ms();
    // SetUp left loading false, so there is nothing to wait for, and the count stays at 0.
    help_set_topic(0, 0, "yesnohelp ");
    EXPECT_LT(clock_now_ms() - start, 500u);
    EXPECT_EQ(help_state().waits, 0);
}

TEST_F(HelpTest, ATopicNamedBeforeTheLoaderRanIsShownOnceItHas)
{
    // The dialog came up before the loader thread had started: no wait, no topic yet.
    help_set_topic(10, 4, "yesnohelp ");
    // The topic's name was kept although no index existed; it is looked up again once F1 is
    // pressed. Its window starts in row 4, so the text is in row 5.
    load();
    std::string shown;
    screen.keys({key_f1});
    screen.then([&] {
        shown = screen.text(5);
        screen.keys({'z'});
    });
    EXPECT_EQ(key_get(), 'z');
    EXPECT_NE(shown.find("Press Y or N."), std::string::npos) << shown;

    // A dialog without help that comes later forgets it.
    help_set_topic(0, 0, "");
    screen.keys({key_f1});
    screen.then([&] {
        shown = screen.text(ui_state.status ? ui_state.status->y + 1 : 0);
        screen.keys({key_enter});
    });
    key_get();
    EXPECT_NE(shown.find(" No help available here "), std::string::npos) << shown;
}

TEST_F(HelpTest, ClickOnTheCornerAtMoreClosesHelp)
{
    load();
    help_set_topic(0, 0, "longtopic ");
    // The window starts at (0, 0), so this is its top-left corner, which acts as ESC does at the
    // prompt.
    screen.click(0, 0);
    help_show();
    EXPECT_EQ(ui_state.top, nullptr);
    EXPECT_EQ(screen.dry_reads(), 0u);
}

} // namespace
