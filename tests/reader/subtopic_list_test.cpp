// The subtopic list: its file, the " Make a subtopic " dialog, the subtopic test of the
// search; and the file-area list of FLSEARCH.
#include "search_fixture.h"

#include "platform/input.h"
#include "ui/key_codes.h"

namespace {

using SubtopicList = SearchTest;

TEST_F(SubtopicList, FileFormatBothWays)
{
    // The extension is the area number as three hexadecimal digits, so area 10 gives "00a". "NONE
    // " is followed by a line end and is kept without flags, whereas "last " ends the file right
    // after its blank and is dropped.
    dir.write("subtopic.00a", "TECH S\r\nFLAME K\r\nBOTH SK\r\nNONE \r\nnoblank\r\nlast ");
    subtopic_load(10);
    ASSERT_EQ(subtopic_list.size(), 4u) << "a line without a blank, or with nothing after it, is passed over";
    EXPECT_EQ(subtopic_list[0].flags, subtopic_see);
    EXPECT_EQ(subtopic_list[1].flags, subtopic_kill);
    EXPECT_EQ(subtopic_list[2].flags, subtopic_see | subtopic_kill);
    EXPECT_EQ(subtopic_list[3].text, "NONE");
    EXPECT_EQ(subtopic_list[3].flags, 0) << "an entry without flags";
    EXPECT_FALSE(screen_shows(" Reading subtopics ")) << "the box is closed again";

    // The first blank of a line ends the text, so a blank inside the text is written as "_".
    // Otherwise WORDS would be read back as flags.
    subtopic_list.push_back({"TWO WORDS", subtopic_see});
    subtopic_save(10);
    EXPECT_EQ(dir.read("subtopic.00a"), "TECH S\r\nFLAME K\r\nBOTH SK\r\nNONE \r\nTWO_WORDS S\r\n");
    subtopic_load(10);
    ASSERT_EQ(subtopic_list.size(), 5u);
    EXPECT_TRUE(subtopic_hit("\x01SUB: two words\rtext\r")) << "a blank kept as \"_\" still matches";

    // Saving an empty list removes the file, so entries deleted in memory do not return at the
    // next load.
    subtopic_free();
    subtopic_save(10);
    EXPECT_FALSE(file_info(dir.file("subtopic.00a")).exists);
    subtopic_load(10);
    EXPECT_TRUE(subtopic_list.empty()) << "no file is an empty list";
}

TEST_F(SubtopicList, TheFirstEqualEntryDecides)
{
    subtopic_list = {{"TECH", subtopic_see}, {"FLAME", subtopic_kill}};
    EXPECT_TRUE(subtopic_hit("\x01SUB:   tech  \rbody\r"));
    // OTHER has no entry, so the search goes on to the next SUB line. In the check below, FLAME
    // has an entry without See, and that settles it although TECH follows.
    EXPECT_TRUE(subtopic_hit("text\r\x01SUB: OTHER\r\x01SUB: TECH\r"));
    EXPECT_FALSE(subtopic_hit("\x01SUB: FLAME\r\x01SUB: TECH\r"));
    EXPECT_FALSE(subtopic_hit("\x01SUB: OTHER\r"));
    EXPECT_FALSE(subtopic_hit("text \x01SUB: TECH\r")) << "only at the start of a line";
}

class SubtopicDialog : public SearchTest {
protected:
    // The rows are read before the keys are sent, so they show the dialog as it opened. The
    // captured list shares the caller's array, which lasts long enough because the dialog ends
    // before run returns.
    void run(const std::string& value, std::initializer_list<int> keys, std::vector<std::string>* rows = nullptr)
    {
        take_turns([&] { subtopic_dialog(value); }, {[&, keys] {
                       if (rows)
                           for (int r = 0; r < 25; ++r)
                               rows->push_back(screen.text(r));
                       screen.keys(keys);
                   }});
    }
};

TEST_F(SubtopicDialog, MakesAndUpdatesEntries)
{
    std::vector<std::string> rows;
    // Down leaves the text field for the See box and X ticks it. A letter typed in a box also
    // moves on to the next one.
    run("tech", {key_down, 'X', key_f10}, &rows);
    // Window at row R - 12 = 13; its interior from column 1, row 14.
    EXPECT_NE(rows[13].find(" Make a subtopic "), std::string::npos);
    EXPECT_EQ(rows[15].substr(2, 8), "TECH    ") << "the value in capitals over the label";
    EXPECT_EQ(rows[17].substr(4, 16), ") See this topic");
    EXPECT_EQ(rows[18].substr(4, 6), ") Kill");
    ASSERT_EQ(subtopic_list.size(), 1u);
    EXPECT_EQ(subtopic_list[0].text, "TECH");
    EXPECT_EQ(subtopic_list[0].flags, subtopic_see);
    EXPECT_EQ(dir.read("subtopic.001"), "TECH S\r\n");

    // See unticked, Kill ticked: the equal entry loses See and gains Kill, and one more
    // entry comes with the boxes as ticked.
    run("Tech", {key_down, 'n', 'X', key_f10});
    // See was still ticked from the first run, so the second had to untick it with "n". The new
    // flags go into the equal entry and into an added one, which leaves two equal lines in the
    // file.
    ASSERT_EQ(subtopic_list.size(), 2u);
    EXPECT_EQ(subtopic_list[0].flags, subtopic_kill);
    EXPECT_EQ(subtopic_list[1].flags, subtopic_kill);
    EXPECT_EQ(dir.read("subtopic.001"), "TECH K\r\nTECH K\r\n");
    EXPECT_TRUE(ticked(subtopic_boxes.kill)) << "the boxes keep their state";
}

// Neither way out may write the file, so its absence is checked besides the empty list.
TEST_F(SubtopicDialog, EscOrAnEmptyFieldChangesNothing)
{
    run("tech", {key_esc});
    run("", {key_f10});
    EXPECT_TRUE(subtopic_list.empty());
    EXPECT_FALSE(file_info(dir.file("subtopic.001")).exists);
}

class FileArea : public SearchTest {};

// The third word of a line is compared with the name of the current area, without regard to case
// and with "_" for a blank. Lines with fewer words, such as "only two", are passed over.
TEST_F(FileArea, TheMatchingLineGivesTheDirectory)
{
    area_table.clear();
    add_area(1, "Os2 Uploads", 0);
    config.fl_search = dir.write("FILEAREA.CTL", "; file areas\r\n"
                                                 "\r\n"
                                                 "C:\\FILES\\MISC x Misc\r\n"
                                                 "only two\r\n"
                                                 "C:\\FILES\\OS2\\ y OS2_UPLOADS\r\n");
    EXPECT_TRUE(file_area_lookup()) << "the last line of the file";
    EXPECT_EQ(assoc_dir, "C:\\FILES\\OS2\\");
    // A tab separates words as well as a blank does. The directory gets a closing backslash if it
    // lacks one; the one in the first list already had it and was not given a second.
    config.fl_search = dir.write("FILEAREA.CTL", "/srv/files/os2 y OS2_UPLOADS\n/srv/other\tz Os2_Uploads\n");
    EXPECT_TRUE(file_area_lookup());
    EXPECT_EQ(assoc_dir, "/srv/files/os2\\") << "the first equal line wins";
    config.fl_search = dir.write("FILEAREA.CTL", "/srv/files/ y Misc\n");
    EXPECT_FALSE(file_area_lookup());
}

TEST_F(FileArea, MissingListsAreReported)
{
    // Runs a lookup that must fail and tells whether the given box was on the screen. The waiting
    // key is taken out at the end; if it stayed, the next lookup would find it and not wait for
    // its own.
    const auto shows = [&](const char* box) {
        bool seen = false;
        take_turns([&] { EXPECT_FALSE(file_area_lookup()); }, {[&] {
                       seen = screen_shows(box);
                       screen.keys({' '});
                   }});
        // The lookup waits until a key is there and leaves it for the reader.
        EXPECT_EQ(input_key_take(), ' ');
        return seen;
    };
    // No setting at all and a setting that names a missing file are two different reports.
    config.fl_search.reset();
    EXPECT_TRUE(shows(" FLSEARCH not defined "));
    config.fl_search = dir.file("nowhere.ctl");
    EXPECT_TRUE(shows(" Can't open flsearch file "));
}

}  // namespace
