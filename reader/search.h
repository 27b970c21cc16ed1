#pragma once
// Finding messages in the current area: the search criteria kept for the program run and
// their dialog, the search walk, the thread step, the message scanner and the pattern
// matcher the searches share.
#include "base/msg_header.h"
#include "ui/form.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text fields are NUL-terminated without trailing blanks once the dialog has closed;
// check boxes hold check_on when ticked and check_off when not.
struct SearchCriteria {
    char from1[36] = {};
    char to1[36] = {};
    char subj1[60] = {};
    char body1[78] = {};
    char exclude[2] = {check_off, 0};
    char personal[2] = {check_off, 0};
    char any[2] = {check_off, 0};
    char reverse[2] = {check_off, 0};
    char subtopics[2] = {check_off, 0};
    char exact[2] = {check_off, 0};
    char from2[36] = {};
    char pattern[2] = {check_off, 0};
    char to2[36] = {};
    char subj2[60] = {};
    char body2[78] = {};
    char body3[78] = {};
    char body4[78] = {};
};

// The criteria of every search of the program run; reverse also records the direction the
// reader's reverse keys set.
extern SearchCriteria& search_criteria;

inline bool ticked(const char* box)
{
    return box[0] == check_on;
}

// True when all text fields are empty and personal is not ticked.
bool criteria_empty(const SearchCriteria& criteria);

// The " Message Search Criteria " dialog on search_criteria; returns its exit key, 27 (ESC,
// what was typed is kept) or 196 (F10, search).
int search_criteria_dialog();

// The F1 inserts of the dialog's body fields: the value of the message on screen, or a
// " Sorry " box when it has none.
void insert_subtopic(char* buffer);
void insert_msgid(char* buffer);
void insert_reply(char* buffer);
void insert_assoc(char* buffer);
// Fills a 77-character body field with value and says so in an " Inserted " box with
// inserted; an empty value leaves the field alone and shows missing in a " Sorry " box.
void insert_value(char* buffer, const std::string& value, const char* inserted, const char* missing);

// Searches the current area from the message after (or, with reverse, before) current_msg.
// mode 0 shows the dialog first; mode 1 searches with the stored criteria; mode 0x81 ticks
// reverse first. With mode 1 or 0x81, flip inverts reverse for good before the search.
// Empty criteria always bring up the dialog. Returns the message found, now current, or
// current_msg unchanged.
uint16_t msg_search(int mode, bool flip);

class ScanText;

// Tests message current_msg, whose header is given, against the criteria. The header
// becomes current_header only when a test needs it there (personal mail, a text to read);
// the text is read only when a body or subtopic test needs it, through texts when given
// (a scan's reader) and else with msg_read_text.
bool search_match(const SearchCriteria& criteria, const MsgHeader& header, ScanText* texts = nullptr);

// The first position in text where pattern matches, or std::string_view::npos. Letters
// compare without regard to case unless escaped; "?" any character, "*" any run, a blank
// one or more white-space characters, "[...]" one of the characters listed, "^" the start
// and "$" the end of the text. With utf8 set, pattern and text are UTF-8 and "?", a class
// and an escape each stand for one character.
size_t pattern_find(std::string_view pattern, std::string_view text, bool utf8 = false);

// The subject without its leading "RE:" prefixes (any case, each with the blanks after it).
std::string_view skip_re_prefixes(std::string_view subject);

// The next message of the thread in direction 'F' or 'B': one whose first 512 characters
// hold link_text, or without a link text one with the same subject. It becomes current
// and is returned; 0 (after " No Thread ") when there is none.
uint16_t thread_step(char direction, std::string_view link_text);

// Every message of the board's areas that meets the search criteria (asked for first), in
// one list that fills while the search runs; Enter reads a message in its area, ESC stops
// the search and then leaves. The area and message current before are current again after.
void match_list();

// The read-only scanner of F2: headers three lines per message, a page at a time.
// current_msg and current_header are as before when it returns.
void msg_scanner();
