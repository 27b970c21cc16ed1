// The thread step in link and subject mode, and the message scanner.
#include "search_fixture.h"

#include "ui/key_codes.h"

namespace {

// Message 2 answers 1, 4 answers 1 as well, 5 answers 2, and 3 stands apart. By subject 1, 2, 4
// and 5 form one thread, once the "Re:" prefixes and the blanks are taken off.
class ThreadStep : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        store(1, {{"\x01MSGID: 2:250/1 aaa\rstart\r", "Ann", "All", "Topic"},
                  {"\x01MSGID: 2:250/2 bbb\r\x01REPLY: 2:250/1 AAA\rreply\r", "Ben", "Ann", "Re: Topic"},
                  {"unrelated\r", "Cid", "All", "Other"},
                  {"\x01REPLY: 2:250/1 aaa\rsecond reply\r", "Dan", "Ann", "  RE:  re:topic  "},
                  {"\x01REPLY: 2:250/2 bbb\rto Ben\r", "Eve", "Ben", "Re: Topic"}});
    }

    // Starts from the given message and returns the number found, or 0. Only a step that finds
    // nothing opens a box and waits, so a key is queued only when the caller passes a string for
    // the box.
    uint16_t step(uint16_t from, char direction, const char* link, std::string* box = nullptr)
    {
        at(from);
        uint16_t found = 0;
        take_turns([&] { found = thread_step(direction, link); }, box ? std::vector<std::function<void()>>{[&] {
            *box = screen_shows(" Sorry ") && screen_shows(" No Thread ") ? "sorry" : "?";
            screen.keys({' '});
        }} : std::vector<std::function<void()>>{});
        return found;
    }
};

TEST_F(ThreadStep, LinkModeFindsTheTextInTheFirstCharacters)
{
    // Message 2 has the id in capitals after REPLY. The next call starts from message 2 and gives
    // 4, so the search begins beside the current message and does not find that one again.
    EXPECT_EQ(step(1, 'F', "2:250/1 aaa"), 2) << "without regard to case";
    EXPECT_EQ(current_msg, 2);
    EXPECT_STREQ(current_header.from.data(), "Ben");
    EXPECT_EQ(step(2, 'F', "2:250/1 aaa"), 4);
    EXPECT_EQ(step(4, 'B', "2:250/1 aaa"), 2);
    // Message 2 is found here by its own MSGID line: the text is searched for as such, not only in
    // REPLY lines.
    EXPECT_EQ(step(1, 'X', "2:250/2 bbb"), 2) << "any other direction counts as forward";
}

TEST_F(ThreadStep, SubjectModeComparesWithoutPrefixesAndBlanks)
{
    EXPECT_EQ(step(1, 'F', ""), 2);
    // Passes over message 3 and reaches 4, whose subject has two prefixes and blanks on both sides
    // and still comes down to "topic".
    EXPECT_EQ(step(2, 'F', ""), 4);
    EXPECT_EQ(step(4, 'B', ""), 2);
    EXPECT_EQ(step(5, 'F', ""), 4) << "on the last message the step goes back";
    EXPECT_EQ(step(1, 'B', ""), 2) << "on message 1 it goes forward";
}

TEST_F(ThreadStep, NoThreadKeepsTheMessage)
{
    std::string box;
    EXPECT_EQ(step(3, 'F', "", &box), 0);
    EXPECT_EQ(box, "sorry");
    // The search has read other headers on its way, so both the number and the header of message 3
    // must be back afterwards.
    EXPECT_EQ(current_msg, 3);
    EXPECT_STREQ(current_header.from.data(), "Cid");
}

TEST_F(ThreadStep, PassesOverWhatTheReaderWouldSkip)
{
    // Message 2 would be the first hit, but its sender is on the twit list, so the step goes on to
    // 4.
    twit_list = {{"ben", twit_from, 0}};
    EXPECT_EQ(step(1, 'F', "2:250/1 aaa"), 4);
    twit_free();
    config.skip_deleted = 1;
    MsgHeader h = on_disk(1, 2);
    // Message 2 is made current so that msg_write_header stores the deleted mark in that message.
    // The step then has to find the mark when it reads the header from disk.
    at(2);
    current_header.attr2 |= attr2_deleted;
    msg_write_header();
    EXPECT_EQ(step(1, 'F', ""), 4);
}

class Scanner : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        std::vector<TestMsg> msgs;
        for (int i = 1; i <= 20; ++i)
            msgs.push_back({"text\r", "From " + std::to_string(i), "To " + std::to_string(i), "Subject " + std::to_string(i)});
        // This is message 2, whose lines are rows 4 to 6 of the first page. The "P" read from row
        // 6 in the test below comes from here.
        msgs[1].attr = attr_private;
        store(1, msgs);
        at(9);
    }
    // The number of the first message on the page, from its first line.
    int first_on_page() const { return std::stoi(screen.text(1, 1, 5)); }
};

TEST_F(Scanner, PagesThroughTheHeaders)
{
    last_read[0] = 0;
    std::vector<int> pages;
    // Makes a step that notes the first message on the page and then sends its key, so an entry in
    // pages shows what the key before it did.
    const auto page_then = [&](int key) {
        return [&, key] {
            pages.push_back(first_on_page());
            screen.keys({key});
        };
    };
    std::string dialog, lines;
    take_turns([&] { msg_scanner(); },
               {[&] {
                    dialog = screen_shows(" Message Scanner ") && screen_shows(" F10 to scan or ESC to abort") &&
                                     screen_shows("From (1-00020): 1    ")
                                 ? "yes"
                                 : "no";
                    screen.keys({key_f10});
                },
                [&] {
                    lines = screen.text(1, 1, 30) + "|" + screen.text(1, 2, 18) + "|" + screen.text(1, 6, 43);
                    EXPECT_TRUE(screen_shows(" Scanning Area#1 "));
                    EXPECT_TRUE(screen_shows(" PageUp/Dn, Home, End, ESC "));
                    // A message takes three rows, so rows 1 and 4 are both subject lines, while
                    // row 2 is a From line.
                    EXPECT_EQ(screen.attr(1, 1), screen.attr(1, 4)) << "subject lines in the highlight colour";
                    EXPECT_NE(screen.attr(1, 1), screen.attr(1, 2));
                    page_then(key_pgdn)();
                },
                page_then(key_enter), page_then('n'), page_then(key_pgdn), page_then(key_end), page_then(key_pgup),
                page_then('-'), page_then(key_home), page_then(key_esc)});
    EXPECT_EQ(dialog, "yes");
    EXPECT_EQ(lines, "00001 Subj: Subject 1         |Fm: From 1        |01 Jan 24  10:00:00 Std->[P---------------]");
    // 7 a page: the page before the end is filled back, after the end comes message 1;
    // "n" is no key of the scanner and changes nothing.
    EXPECT_EQ(pages, (std::vector<int>{1, 8, 14, 14, 1, 14, 7, 1, 1}));
    EXPECT_EQ(current_msg, 9) << "the current message is unchanged";
    EXPECT_STREQ(current_header.from.data(), "From 9");
}

TEST_F(Scanner, TheStartIsCheckedAndTakenFromTheLastReadPointer)
{
    // The pointer itself is offered as the start, here 12, whereas a pointer of 0 in the test
    // above gave 1.
    last_read[0] = 12;
    std::string start, invalid;
    int first = 0;
    take_turns([&] { msg_scanner(); },
               {[&] {
                    start = screen_shows("From (1-00020): 12   ") ? "12" : "?";
                    // 21 is one above the last message, so the dialog must refuse it and stay open
                    // for the next step.
                    screen.keys({key_ctrl_y, '2', '1', key_f10});
                },
                [&] {
                    invalid = screen_shows(" Invalid. ") ? "yes" : "no";
                    screen.keys({key_home, key_ctrl_y, '5', key_f10});
                },
                [&] {
                    first = first_on_page();
                    screen.keys({' '});
                }});
    EXPECT_EQ(start, "12");
    EXPECT_EQ(invalid, "yes");
    EXPECT_EQ(first, 5);
}

}  // namespace
