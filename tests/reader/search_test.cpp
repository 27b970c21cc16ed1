// The search: names, subjects, bodies, the pattern grammar, any and exclude, the direction
// and the ends of the walk, the messages never found, and the criteria dialog.
#include "search_fixture.h"

#include "ui/key_codes.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Checks the message search from the matcher up to the dialog. The pattern and prefix functions
// are called on plain strings; the other tests store five messages whose names, subjects and
// bodies overlap, so that the number found tells which rule applied. msg_search works on global
// state: it starts at the current message, uses the stored criteria, and returns the message it
// ends on, which is the start message when nothing is found. Empty criteria or mode 0 bring up the
// dialog first, and such tests have to script its keys.
TEST(PatternFind, Grammar)
{
    // A miss must differ from 0, which is a true match at the start of the text, as for the empty
    // pattern.
    const size_t none = std::string_view::npos;
    // The number is the offset where the match starts. In "xa \t\r b" that is 1, and the one blank
    // of the pattern takes all four white characters; "world$" skips the world at 0 and matches
    // the one at 13, where the text ends.
    const struct {
        const char* pattern;
        const char* text;
        size_t at;
    } cases[] = {
        {"hello", "say HELLO there", 4},
        {"h?llo*world", "HELLO big world", 0},
        {"h?llo*world", "HELLO big word", none},
        {"*", "", 0},
        {"hello*", "hello", 0},          // a star also matches nothing at the end
        {"a b", "xa \t\r b", 1},         // a blank is a run of white space
        {"a b", "ab", none},
        {"[abc]x", "Bx", 0},
        {"[abc]x", "dx", none},
        {"[\\]]x", "a]x", 1},            // an escaped "]" inside the brackets
        {"[ab", "a", none},              // an unclosed bracket never matches
        {"\\Hi", "hi Hi", 3},            // an escaped letter keeps its case
        {"^hello", "hello world", 0},
        {"^hello", "say hello", none},
        {"world$", "world, hello world", 13},
        {"world$", "world peace", none},
        {"$", "abc", 3},
        {"ab", "xa", none},              // the text ends inside the pattern
        {"", "anything", 0},
        {"*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", none},
    };
    // The last row also guards the running time: with eight stars and no b in the text, a matcher
    // that tried each way of sharing out the letters would take far too long.
    for (const auto& c : cases)
        EXPECT_EQ(pattern_find(c.pattern, c.text), c.at) << c.pattern << " in " << c.text;
}

TEST(SkipRePrefixes, LeadingPrefixesInAnyCase)
{
    // Prefixes are removed one after another, together with the blanks behind each.
    EXPECT_EQ(skip_re_prefixes("Re: Re: Hello world"), "Hello world");
    EXPECT_EQ(skip_re_prefixes("RE:re:  hello"), "hello");
    // The prefix must start at the very first character, so one leading blank leaves the subject
    // whole.
    EXPECT_EQ(skip_re_prefixes(" Re: x"), " Re: x");
    // Without the colon the letters are just the start of a word.
    EXPECT_EQ(skip_re_prefixes("Regards"), "Regards");
}

// Stores five messages with planned overlaps: Alice wrote 1 and 3; "hello" stands in the subjects
// of 2, 3 and 4 with different prefixes and endings; "quick" is in the bodies of 2, 4 and 5, but 4
// is marked as enciphered; 3 and 5 have different subtopics.
class Search : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        TestMsg m1{"first\r", "Alice", "All", "Intro"};
        TestMsg m2{"the quick brown fox\r", "Bob", "JOHN SMITH", "Re: Re: Hello world"};
        TestMsg m3{"\x01SUB: TECH\rlazy dog\r", "Alice", "Carol", "RE: hello"};
        // The words after the mark are left readable, so a body search that failed to pass over
        // enciphered messages would find them here. The literal is split because E is a hex digit
        // and would join the escape.
        TestMsg m4{"\r\x01" "ENCRYPTX\rquick brown\r", "Dave", "Sysop Person", "HELLO big world"};
        TestMsg m5{"\x01SUB: FLAME\rquick\r", "Eve", "Bob", "Bx marks"};
        store(1, {m1, m2, m3, m4, m5});
    }

    // The message a search with the stored criteria finds from msg (msg when none).
    uint16_t search_from(uint16_t msg)
    {
        // The search starts from the current message, so its number and header are set first.
        at(msg);
        // Mode 1 searches at once with the stored criteria unless they are empty, 0 shows the
        // dialog first, and 0x81 ticks reverse before searching.
        return msg_search(1, false);
    }
};

TEST_F(Search, CriteriaFindTheRightMessage)
{
    using Set = std::function<void(SearchCriteria&)>;
    // Where from and found are equal, nothing matched. The start message is not tried itself:
    // Alice wrote 1 and 3, and the "any" row starting at 1 finds 3. In the "nor with exclude" row,
    // 4 lacks "lazy" too but is enciphered, so the search goes on to 5.
    const struct {
        const char* what;
        Set set;
        uint16_t from, found;
    } cases[] = {
        {"a whole name in another case", [](SearchCriteria& c) { SET_FIELD(c.to1, "john smith"); }, 1, 2},
        {"part of a name is no hit", [](SearchCriteria& c) { SET_FIELD(c.to1, "john"); }, 1, 1},
        {"a subject part after RE: prefixes", [](SearchCriteria& c) { SET_FIELD(c.subj1, "hello"); }, 1, 2},
        {"an exact subject passes Hello world",
         [](SearchCriteria& c) { SET_FIELD(c.subj1, "hello"); c.exact[0] = check_on; }, 1, 3},
        {"an exact subject only", [](SearchCriteria& c) { SET_FIELD(c.subj1, "hello"); c.exact[0] = check_on; }, 3, 3},
        {"pattern ? and *",
         [](SearchCriteria& c) { SET_FIELD(c.subj2, "h?llo*world"); c.pattern[0] = check_on; }, 2, 4},
        {"pattern ^ anchors at the start of the subject",
         [](SearchCriteria& c) { SET_FIELD(c.subj1, "^hello"); c.pattern[0] = check_on; }, 1, 4},
        {"pattern brackets", [](SearchCriteria& c) { SET_FIELD(c.subj1, "[abc]x"); c.pattern[0] = check_on; }, 1, 5},
        {"pattern in a name", [](SearchCriteria& c) { SET_FIELD(c.from2, "*li*"); c.pattern[0] = check_on; }, 2, 3},
        {"all criteria must hit", [](SearchCriteria& c) { SET_FIELD(c.from1, "alice"); SET_FIELD(c.to1, "carol"); }, 1, 3},
        {"one miss passes over", [](SearchCriteria& c) { SET_FIELD(c.from1, "alice"); SET_FIELD(c.to1, "nobody"); }, 1, 1},
        {"any: one hit is enough",
         [](SearchCriteria& c) { SET_FIELD(c.from1, "Alice"); SET_FIELD(c.to1, "Nobody"); c.any[0] = check_on; }, 1, 3},
        {"exclude finds the others",
         [](SearchCriteria& c) { SET_FIELD(c.from1, "Alice"); c.exclude[0] = check_on; }, 2, 4},
        {"a body text", [](SearchCriteria& c) { SET_FIELD(c.body1, "QUICK BROWN"); }, 1, 2},
        {"an enciphered body is never found", [](SearchCriteria& c) { SET_FIELD(c.body2, "quick"); }, 2, 5},
        {"nor with exclude", [](SearchCriteria& c) { SET_FIELD(c.body3, "lazy"); c.exclude[0] = check_on; }, 3, 5},
        {"a body pattern", [](SearchCriteria& c) { SET_FIELD(c.body4, "l?zy *g\r$"); c.pattern[0] = check_on; }, 1, 3},
        {"personal mail", [](SearchCriteria& c) { c.personal[0] = check_on; }, 1, 4},
        {"backwards", [](SearchCriteria& c) { SET_FIELD(c.from1, "alice"); c.reverse[0] = check_on; }, 3, 1},
        {"forward from the last message starts at 1", [](SearchCriteria& c) { SET_FIELD(c.from1, "alice"); }, 5, 1},
        {"backward from message 1 ends at once",
         [](SearchCriteria& c) { SET_FIELD(c.from1, "alice"); c.reverse[0] = check_on; }, 1, 1},
        {"no wrap: forward from 3 does not come round to 1", [](SearchCriteria& c) { SET_FIELD(c.from1, "alice"); }, 3, 3},
    };
    for (const auto& c : cases) {
        // Criteria are global, so a tick such as reverse would otherwise carry over into the next
        // row.
        search_criteria = SearchCriteria();
        c.set(search_criteria);
        EXPECT_EQ(search_from(c.from), c.found) << c.what;
        // The reader goes on with the globals, so the number and the header must agree with the
        // value returned.
        EXPECT_EQ(current_msg, c.found) << c.what;
        EXPECT_STREQ(current_header.from.data(), on_disk(1, c.found).from.data()) << c.what << ": its header is current";
    }
}

TEST_F(Search, SubtopicsIncludeOnlyTheSeenOnes)
{
    // Subtopics alone count as empty criteria: each search comes through the dialog.
    search_criteria.subtopics[0] = check_on;
    // Message 3 has TECH and message 5 has FLAME. The small letters here check that case does not
    // matter, and an entry marked for killing must not count as seen.
    subtopic_list = {{"tech", subtopic_see}, {"FLAME", subtopic_kill}};
    // The result comes out through a captured variable, because the search runs inside take_turns,
    // which supplies the F10 for the dialog.
    const auto search = [&](uint16_t from) {
        uint16_t found = 0;
        take_turns([&] { found = search_from(from); }, {[&] { screen.keys({key_f10}); }});
        return found;
    };
    EXPECT_EQ(search(1), 3);
    EXPECT_EQ(search(3), 3) << "FLAME is excluded";
    // An inverted subtopic test would stop at 2, which has no subtopic at all.
    search_criteria.exclude[0] = check_on;
    EXPECT_EQ(search(1), 3) << "exclude does not invert the subtopic test";
}

TEST_F(Search, TwitsAreNeverFound)
{
    SET_FIELD(search_criteria.from1, "alice");
    // Forward from 2 only message 3 is Alice's, and with her on the list the search has to end
    // where it began.
    twit_list = {{"ALICE", twit_from, 0}};
    EXPECT_EQ(search_from(2), 2);
    twit_list = {{"2:250/1.0", twit_address, 0}};
    EXPECT_EQ(search_from(2), 3) << "address entries do not count in a search";
}

TEST_F(Search, BodyTextsAreReadAsTheReaderReadsThem)
{
    // A packed message after the five: found by a word of its unpacked text.
    std::ifstream in(std::string(PM_VECTORS_DIR) + "/lzhuf/long60000.packed", std::ios::binary);
    // These iterators read byte for byte and skip no white space, which packed data needs.
    const std::string packed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened gives an empty string and no error, so the test stops here
    // before it builds a message from nothing.
    ASSERT_FALSE(packed.empty());
    std::string ktext = dir.read("KTEXT.001");
    // The header of message 5 serves as a template; only the place, length and attributes of the
    // text change.
    MsgHeader h = on_disk(1, 5);
    // The new text goes to the end of the text file, so its offset is the present size.
    h.text_offset = static_cast<uint32_t>(ktext.size());
    // The length counts the zero byte appended below. The field has 16 bits, so text and zero byte
    // together must not exceed 65535.
    h.text_length = static_cast<uint16_t>(packed.size() + 1);
    h.attr2 = attr2_packed;
    ktext += packed + '\0';
    // The encoder writes a whole record into this buffer, so it must have the full header size
    // beforehand.
    std::string record(msg_header_size, '\0');
    msg_header_encode(h, reinterpret_cast<unsigned char*>(record.data()));
    dir.write("KTEXT.001", ktext);
    // Appended after the five records, this one becomes message 6.
    dir.write("KDATA.001", dir.read("KDATA.001") + record);
    // The files were changed without store, so the count has to be raised by hand or the search
    // would end at 5.
    msg_count = 6;

    SET_FIELD(search_criteria.body1, "ECHOMAIL BAUD");
    // Looking for a body text, the search has to read texts 2 to 5 before it gets to 6.
    EXPECT_EQ(search_from(1), 6);
    // The texts passed over on the way were treated and written back as a read does.
    for (uint16_t m = 2; m <= 5; ++m) {
        SCOPED_TRACE(m);
        const MsgHeader stored = on_disk(1, m);
        EXPECT_TRUE(stored.attr2 & attr2_treated);
    }
    // Comparing the whole field shows that no treated bit was added.
    EXPECT_EQ(on_disk(1, 6).attr2, attr2_packed) << "a packed text is never written back";
    // 19 letters and blanks, the carriage return and the zero byte make 21. The length is given
    // because a string built from the literal alone would end before the zero.
    EXPECT_EQ(dir.read("KTEXT.001").substr(on_disk(1, 2).text_offset, 21), std::string("the quick brown fox\r\0", 21));
}

TEST_F(Search, NothingFoundSaysCompleteAndRestoresTheMessage)
{
    SET_FIELD(search_criteria.from1, "nobody");
    at(2);
    bool shown = false;
    // The search is checked inside the run, as it returns only after the key in the turn below has
    // closed the box.
    take_turns([&] { EXPECT_EQ(msg_search(1, false), 2); },
               {[&] {
                   shown = screen_shows(" Okay ") && screen_shows(" Complete ");
                   screen.keys({' '});
               }});
    EXPECT_TRUE(shown);
    EXPECT_EQ(current_msg, 2);
    // The walk went on to message 5, so the header of 2 has to be read again.
    EXPECT_STREQ(current_header.from.data(), "Bob") << "its header is current again";
}

TEST_F(Search, ModesAndTheReverseFlip)
{
    // From message 2 Alice has a message on either side, 1 backwards and 3 forwards, so the result
    // shows the direction.
    SET_FIELD(search_criteria.from1, "alice");
    at(2);
    EXPECT_EQ(msg_search(0x81, false), 1) << "0x81 ticks reverse";
    EXPECT_TRUE(ticked(search_criteria.reverse));
    at(2);
    // Reverse is still ticked from the first search, so the flip makes this one go forward.
    EXPECT_EQ(msg_search(1, true), 3) << "flip turns it round";
    EXPECT_FALSE(ticked(search_criteria.reverse)) << "and it stays turned";
    at(2);
    // The order matters: ticking and then flipping gives forward and 3, while flipping first and
    // then ticking would give backward and 1.
    EXPECT_EQ(msg_search(0x81, true), 3) << "ticked, then flipped";
}

TEST_F(Search, AKeyStopsTheSearch)
{
    SET_FIELD(search_criteria.from1, "eve");
    at(1);
    // The key arrives while the search is running. Eve wrote message 5, so ending on 1 means that
    // the walk stopped before it got there.
    screen.key_at_poll(' ', 1);
    EXPECT_EQ(msg_search(1, false), 1);
}

TEST_F(Search, FewerThanTwoMessagesSearchNothing)
{
    // The only message would match, but with no other to go to, the search returns at once,
    // without even the Complete box.
    store(1, {{"x\r", "Alice"}});
    SET_FIELD(search_criteria.from1, "alice");
    EXPECT_EQ(search_from(1), 1);
    EXPECT_EQ(screen.dry_reads(), 0u) << "no box to wait on";
}

TEST_F(Search, TheDialogComesUpForEmptyCriteriaAndKeepsWhatWasTyped)
{
    at(1);
    std::vector<std::string> rows;
    take_turns([&] { EXPECT_EQ(msg_search(1, false), 1) << "ESC does not search"; },
               {[&] {
                   // The rows are copied while the dialog is up, since the screen may have changed
                   // by the time they are checked.
                   for (int r = 0; r < 25; ++r)
                       rows.push_back(screen.text(r));
                   screen.type("Eve");
                   screen.keys({key_esc});
               }});
    // At 80x25 the window stands at rows 6 to 24; the interior starts at column 1, row 7.
    EXPECT_NE(rows[6].find(" Message Search Criteria "), std::string::npos);
    EXPECT_EQ(rows[7].substr(1, 34), " ESC to save, F10 to save & search");
    EXPECT_EQ(rows[9].substr(2, 5), "From:");
    EXPECT_EQ(rows[12].substr(2, 46), "Message body text: ([F1] for current SUBtopic)");
    EXPECT_EQ(rows[14].substr(2, 1), "(");
    EXPECT_EQ(rows[14][3], check_off) << "a box between the parentheses";
    EXPECT_EQ(rows[14].substr(4, 9), ") Exclude");
    EXPECT_EQ(rows[14].substr(18, 10), ") Personal");
    EXPECT_EQ(rows[14].substr(32, 5), ") Any");
    EXPECT_EQ(rows[14].substr(40, 9), ") Reverse");
    EXPECT_EQ(rows[14].substr(53, 11), ") Subtopics");
    EXPECT_EQ(rows[14].substr(68, 7), ") Exact");
    EXPECT_EQ(rows[15].substr(53, 15), ") Pattern Match");
    EXPECT_EQ(rows[22].substr(2, 56), "Additional body text: ([F1] for current ASSOCiated File)");
    EXPECT_STREQ(search_criteria.from1, "Eve") << "kept, trailing blanks removed";

    // Mode 0 brings the dialog up although the criteria are no longer empty. F10 then searches
    // with the name kept from the first part and finds Eve's message 5.
    take_turns([&] { EXPECT_EQ(msg_search(0, false), 5) << "F10 searches"; }, {[&] { screen.keys({key_f10}); }});
}

TEST_F(Search, F1InsertsTheValuesOfTheMessageOnScreen)
{
    at(1);
    // Only the MSGID is set; the fixture has cleared the subtopic, so the first F1 has nothing to
    // insert and the second has.
    last_msgid = "2:250/1 abcd";
    std::string inserted, sorry;
    take_turns([&] { msg_search(0, false); },
               {[&] { screen.keys({key_down, key_down, key_down, key_f1}); },  // body1: the subtopic
                [&] {
                    sorry = screen_shows(" Sorry ") && screen_shows(" No current SUBtopic ") ? "yes" : "no";
                    screen.keys({' '});
                },
                [&] {
                    // Eleven more steps pass the fields between body1 and body2; a field added
                    // there would change the count.
                    for (int i = 0; i < 11; ++i)
                        screen.keys({key_down});
                    screen.keys({key_f1});  // body2: the MSGID
                },
                [&] {
                    inserted = screen_shows(" Inserted ") && screen_shows(" Current MSGID ") ? "yes" : "no";
                    // The blank closes the box, and ESC then leaves the dialog and keeps the
                    // criteria without searching.
                    screen.keys({' ', key_esc});
                }});
    EXPECT_EQ(sorry, "yes");
    EXPECT_EQ(inserted, "yes");
    // An F1 with nothing to insert must leave its field empty.
    EXPECT_STREQ(search_criteria.body1, "");
    EXPECT_STREQ(search_criteria.body2, "2:250/1 abcd");
}

}  // namespace
