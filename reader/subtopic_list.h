#pragma once
// The subtopic list of the current area: values of the ^A "SUB:" kludge to include in or
// exclude from subtopic searches. Kept in "subtopic.nnn" beside the base: one entry a
// line, the text, a blank, then "S" when See is set and "K" when Kill is set, CR LF. The
// text ends at its first blank, so a blank inside a value is written as "_".
#include "ui/form.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum SubtopicFlags : uint8_t {
    subtopic_see = 0x01,   // include this subtopic
    subtopic_kill = 0x02,
};

struct SubtopicEntry {
    std::string text;
    uint8_t flags = 0;  // SubtopicFlags
};

extern std::vector<SubtopicEntry>& subtopic_list;

// The boxes of the " Make a subtopic " dialog, kept for the program run.
struct SubtopicBoxes {
    char see[2] = {check_off, 0};
    char kill[2] = {check_off, 0};
};
extern SubtopicBoxes& subtopic_boxes;

// msg_path + "subtopic." + three lower-case hex digits.
std::string subtopic_file_name(uint16_t area);
void subtopic_load(uint16_t area);
void subtopic_save(uint16_t area);
void subtopic_free();
// The " Make a subtopic " dialog, starting from value; saves the list when it is not empty.
void subtopic_dialog(const std::string& value);
// True when two subtopic texts are the same without regard to case; a "_" stands for a
// blank, as the file keeps blanks.
bool subtopic_equal(std::string_view a, std::string_view b);
// The subtopic test of a search on a message text: every ^A "SUB:" line is compared with
// the list; the first equal entry decides, a hit when its See flag is set. No equal entry
// is a miss.
bool subtopic_hit(std::string_view text);
