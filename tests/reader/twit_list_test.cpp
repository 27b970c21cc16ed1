// The twit list: its file read and written, expiry, matching, and the " Make an asshole "
// dialog.
#include "search_fixture.h"

#include "platform/clock.h"
#include "ui/key_codes.h"

namespace {

using TwitList = SearchTest;

// Fills only the three texts; the address numbers keep their initial values. snprintf cuts a text
// that is too long and always ends it with a zero byte, so the fixed arrays cannot overflow.
MsgHeader header(const char* from, const char* to, const char* subject)
{
    MsgHeader h;
    std::snprintf(h.from.data(), h.from.size(), "%s", from);
    std::snprintf(h.to.data(), h.to.size(), "%s", to);
    std::snprintf(h.subject.data(), h.subject.size(), "%s", subject);
    return h;
}

// Four of the seven lines make entries. One has no blank, one has nothing after its blank, and
// "flagless" has only K and N, which say what to do but not what to compare.
TEST_F(TwitList, LoadReadsTextFlagsAndExpiry)
{
    dir.write("assholes.001",
              "John_Q_Public FK 0\r\n"
              "no_blank_here\r\n"
              "flagless KN 0\r\n"
              "some_subject   STN\r\n"
              "2:250/1.0@fidonet A 0\n"
              "Under__score T    4102444800\r\n"
              "trailing \r\n");
    twit_load(1);
    ASSERT_EQ(twit_list.size(), 4u);
    EXPECT_EQ(twit_list[0].text, "John Q Public");
    EXPECT_EQ(twit_list[0].flags, twit_from | twit_kill);
    EXPECT_EQ(twit_list[1].text, "some subject") << "flags anywhere in the rest";
    EXPECT_EQ(twit_list[1].flags, twit_subject | twit_to | twit_no_import);
    EXPECT_EQ(twit_list[1].expiry, 0) << "no expiry part";
    EXPECT_EQ(twit_list[2].flags, twit_address);
    // Each "_" becomes a blank of its own, so two of them give two blanks and are not drawn
    // together.
    EXPECT_EQ(twit_list[3].text, "Under  score");
    EXPECT_EQ(twit_list[3].flags, twit_to);
    // This value is above 2147483647, so it would not survive in a signed 32-bit number.
    EXPECT_EQ(twit_list[3].expiry, 4102444800);
}

TEST_F(TwitList, ExpiredEntriesAreDroppedAndTheFileRewritten)
{
    // The entry that expires this very second stays; a second ticking over during the
    // load would move "now", so the load is repeated until it ran within one second.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int64_t now = clock_wall_seconds();
        dir.write("assholes.001", "Keeper F 0\r\nNow F " + std::to_string(now) + "\r\nGone F " +
                                      std::to_string(now - 1) + "\r\nLater F " + std::to_string(now + 99) + "\r\n");
        twit_load(1);
        // The clock moved on during the load, so "Now" may rightly have been dropped. This attempt
        // proves nothing and is repeated.
        if (clock_wall_seconds() != now)
            continue;
        ASSERT_EQ(twit_list.size(), 3u);
        EXPECT_EQ(twit_list[1].text, "Now");
        // Only the entry at now - 1 is gone, so an entry expires when its time is less than now,
        // not when it is equal.
        EXPECT_EQ(dir.read("assholes.001"), "Keeper F 0\r\nNow F " + std::to_string(now) + "\r\nLater F " +
                                                std::to_string(now + 99) + "\r\n");
        break;
    }
    // Nothing expired: the file is left as it was.
    dir.write("assholes.001", "Keeper    F   0\r\n");
    twit_load(1);
    // The odd spacing is the proof: a save would have written one blank between the parts, so
    // equal bytes mean that the file was not rewritten.
    EXPECT_EQ(dir.read("assholes.001"), "Keeper    F   0\r\n");
}

TEST_F(TwitList, AllExpiredLeavesNoFile)
{
    // 5 is a time long past, while 0 would mean no expiry. The rewrite of the now empty list
    // removes the file.
    dir.write("assholes.001", "Gone F 5\r\n");
    twit_load(1);
    EXPECT_TRUE(twit_list.empty());
    EXPECT_FALSE(file_info(dir.file("assholes.001")).exists);
}

TEST_F(TwitList, SaveWritesTheFormatAndComesBack)
{
    twit_list = {{"John Q Public", twit_subject | twit_address | twit_no_import | twit_kill | twit_to | twit_from, 0},
                 {"", twit_from, 0},
                 {"Bad\r\nVictim", twit_from | twit_kill, 4102444800}};
    twit_save(3);
    // The letters come out in the fixed order F, T, K, N, A, S, whatever the order in which the
    // flags were combined. CR and LF each become "_", hence the two in "Bad__Victim".
    EXPECT_EQ(dir.read("assholes.003"), "John_Q_Public FTKNAS 0\r\nBad__Victim FK 4102444800\r\n")
        << "no line for an entry without text, and a line end in a name starts no line of its own";
    // An entry that is not in the file: it must be gone after the load, which replaces the list
    // and does not add to it.
    twit_list = {{"x", twit_from, 0}};
    twit_load(3);
    ASSERT_EQ(twit_list.size(), 2u);
    EXPECT_EQ(twit_list[0].text, "John Q Public");
    EXPECT_EQ(twit_list[1].expiry, 4102444800);

    twit_free();
    twit_save(3);
    EXPECT_FALSE(file_info(dir.file("assholes.003")).exists) << "an empty list leaves no file";
}

TEST_F(TwitList, MatchNamesSubjectsAndAddresses)
{
    // One entry of each kind, so the index of the hit tells which comparison matched. A From entry
    // must not match the same name in To, nor the other way round.
    twit_list = {{"HELLO", twit_subject, 0},
                 {"2:250/7.1@fidonet", twit_address, 0},
                 {"joe sender", twit_from, 0},
                 {"The Victim", twit_to, 0}};
    const struct {
        MsgHeader h;
        bool with_address;
        int entry;  // -1 = none
    } cases[] = {
        {header("x", "y", "re: Re:  hello"), false, 0},
        {header("x", "y", "hello world"), false, -1},
        {header("JOE SENDER", "y", "z"), false, 2},
        {header("x", "joe sender", "z"), false, -1},
        {header("x", "the victim", "z"), false, 3},
        {header("The Victim", "y", "z"), false, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TwitEntry* e = twit_match(cases[i].h, cases[i].with_address);
        // twit_match returns a pointer into twit_list, which the subtraction turns into an index.
        // Such a pointer holds only as long as the list is not changed.
        EXPECT_EQ(e ? static_cast<int>(e - twit_list.data()) : -1, cases[i].entry) << i;
    }

    MsgHeader h = header("x", "y", "z");
    // The zone is left at 0, as for a message that does not give one. The cases below show that
    // net, node and point alone are then enough, that a zone which is given must agree, and that
    // point 0 is not point 1.
    h.orig_net = 250, h.orig_node = 7, h.orig_point = 1;
    EXPECT_EQ(twit_match(h, false), nullptr) << "address entries only with addresses";
    EXPECT_EQ(twit_match(h, true), &twit_list[1]) << "zone 0 matches any zone";
    h.orig_zone = 2;
    EXPECT_EQ(twit_match(h, true), &twit_list[1]);
    h.orig_zone = 1;
    EXPECT_EQ(twit_match(h, true), nullptr);
    h.orig_zone = 0, h.orig_point = 0;
    EXPECT_EQ(twit_match(h, true), nullptr);
}

// The file has one sign for both a blank and "_", so the difference is lost on the way. After the
// load the entry fits the name written with blanks and no longer the one with "_".
TEST_F(TwitList, UnderscoresInANameComeBackAsBlanks)
{
    twit_list = {{"Mr_Under Score", twit_from, 0}};
    twit_save(1);
    twit_load(1);
    ASSERT_EQ(twit_list.size(), 1u);
    EXPECT_NE(twit_match(header("Mr Under Score", "y", "z"), false), nullptr);
    EXPECT_EQ(twit_match(header("Mr_Under Score", "y", "z"), false), nullptr);
}

// One message with a different value in each field the dialog can turn into an entry. The subject
// has two prefixes, so that comparing it needs more than the removal of one.
class TwitDialog : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        TestMsg m{"text\r", "Bad Guy", "Poor Soul", "Re: RE: Flame war"};
        m.orig_zone = 2, m.orig_net = 250, m.orig_node = 9, m.orig_point = 3;
        store(1, {m});
        at(1);
        orig_domain = "fidonet.org";
    }

    // Runs the dialog with the keys typed in it.
    void run(std::initializer_list<int> keys, std::vector<std::string>* rows = nullptr)
    {
        take_turns([&] { twit_dialog(); }, {[&, keys] {
                       if (rows)
                           for (int r = 0; r < 25; ++r)
                               rows->push_back(screen.text(r));
                       screen.keys(keys);
                   }});
    }
};

TEST_F(TwitDialog, LayoutAndTheDefaultFromEntry)
{
    std::vector<std::string> rows;
    // Taken before the dialog runs. The entry is made somewhere between this moment and the check,
    // so the expiry is tested against a lower and an upper bound.
    const int64_t before = clock_wall_seconds();
    run({key_f10}, &rows);
    // Window at row R - 11 = 14; its interior from column 1, row 15.
    EXPECT_NE(rows[14].find(" Make an asshole "), std::string::npos);
    EXPECT_EQ(rows[16].substr(2, 1), "(");
    EXPECT_EQ(rows[16][3], check_on) << "From starts ticked";
    EXPECT_EQ(rows[16].substr(4, 15), ") From: Bad Guy");
    EXPECT_EQ(rows[17].substr(4, 17), ") To:   Poor Soul");
    EXPECT_EQ(rows[18].substr(4, 25), ") Subj: Re: RE: Flame war");
    EXPECT_EQ(rows[19].substr(4, 26), ") Addr: 2:250/9.3@fidonet.");
    EXPECT_EQ(rows[20].substr(2, 11), "# days:  30") << "the field at column 10";
    EXPECT_EQ(rows[21].substr(4, 6), ") Kill");
    EXPECT_EQ(rows[22][3], check_on) << "No import starts ticked";
    EXPECT_EQ(rows[22].substr(4, 11), ") No import");

    ASSERT_EQ(twit_list.size(), 1u);
    EXPECT_EQ(twit_list[0].text, "Bad Guy");
    EXPECT_EQ(twit_list[0].flags, twit_from | twit_no_import);
    // The present day counts as the first, so 30 days end 29 * 86400 seconds from now.
    EXPECT_GE(twit_list[0].expiry, before + 29 * 86400);
    EXPECT_LE(twit_list[0].expiry, clock_wall_seconds() + 29 * 86400);
    const std::string file = dir.read("assholes.001");
    // Only the start and the end of the line are compared, because the expiry between them depends
    // on the clock.
    EXPECT_EQ(file.substr(0, 11), "Bad_Guy FN ");
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
}

TEST_F(TwitDialog, SubjectWithFromMakesTwoEntriesAndUnticksSubj)
{
    // Equal to the subject of the message once its prefixes and the case are ignored, so the
    // dialog must update this entry instead of adding a second one for the subject.
    twit_list = {{"flame WAR", twit_subject, 0}};
    // From stays ticked, To unticked, Subj ticked; days 0; Kill ticked.
    run({key_down, 'n', 'X', 'n', key_ctrl_y, '0', key_down, 'X', key_f10});
    ASSERT_EQ(twit_list.size(), 2u);
    EXPECT_EQ(twit_list[0].text, "flame WAR");
    EXPECT_EQ(twit_list[0].flags, twit_subject | twit_from | twit_kill | twit_no_import)
        << "the existing subject entry gains From";
    // 0 days means an entry that does not expire, not one that ends at once.
    EXPECT_EQ(twit_list[0].expiry, 0);
    EXPECT_EQ(twit_list[1].text, "Bad Guy");
    // The second entry is for the sender's name and has no subject flag, although Subj was ticked
    // along with From.
    EXPECT_EQ(twit_list[1].flags, twit_from | twit_kill | twit_no_import);
    EXPECT_FALSE(ticked(twit_boxes.subj)) << "Subj stays unticked";
    EXPECT_TRUE(ticked(twit_boxes.kill)) << "the boxes keep their state";
}

TEST_F(TwitDialog, AddressKeyAndOneDay)
{
    // From unticked, Addr ticked, days 1.
    run({'n', 'n', 'n', 'X', key_ctrl_y, '1', key_down, key_f10});
    // Three times "n" unticks From and leaves To and Subj off, and X ticks Addr. The cursor is
    // then in the days field, where Ctrl-Y clears the 30 before the 1 is typed.
    ASSERT_EQ(twit_list.size(), 1u);
    EXPECT_EQ(twit_list[0].text, "2:250/9.3@fidonet.") << "the domain cut to 8 characters";
    EXPECT_EQ(twit_list[0].flags, twit_address | twit_no_import);
    const int64_t expiry = twit_list[0].expiry;
    EXPECT_LE(expiry, clock_wall_seconds()) << "one day expires now";
    // One day adds (1 - 1) * 86400 = 0 seconds, so the expiry is the moment of the dialog. The
    // lower bound leaves room for one second to pass before the check.
    EXPECT_GE(expiry, clock_wall_seconds() - 1);

    // It goes at the first load after its second has passed.
    clock_advance_ms(1000);
    // An entry whose time equals the present second is still kept, so the clock had to move on a
    // full second before this load could drop it.
    twit_load(1);
    EXPECT_TRUE(twit_list.empty());
}

TEST_F(TwitDialog, EscOrNothingTickedChangesNothing)
{
    run({key_esc});
    // With From off, "No import" is still ticked but names nothing to compare, so no entry is made
    // and no file is written.
    run({'n', key_f10});
    EXPECT_TRUE(twit_list.empty());
    EXPECT_FALSE(file_info(dir.file("assholes.001")).exists);
    EXPECT_FALSE(ticked(twit_boxes.from)) << "what was typed stays for the next time";
}

}  // namespace
