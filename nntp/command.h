#pragma once
// The words of the commands clients send, and the arguments they carry: article ranges,
// message-ids, the date and time of NEWGROUPS and the wildmat patterns of LIST.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct NntpCommand {
    std::string verb;               // the first word, in upper case
    std::vector<std::string> args;  // the words after it, as sent
};

// The most words a command line holds; a line with more is a syntax error.
inline constexpr size_t nntp_max_words = 16;

// Splits a command line (without its line end) at blanks and tabs. False for a line that
// holds no word, more than nntp_max_words, or a byte below 0x20 other than a tab.
bool parse_command(std::string_view line, NntpCommand& out);

// An article range: "n", "n-" (n and every article after it) or "n-m". Numbers larger
// than any article stay larger (capped at 2^31 - 1). False for anything else.
struct ArticleRange {
    uint32_t low = 0;
    uint32_t high = 0;
};
bool parse_range(std::string_view text, ArticleRange& out);

// A message-id as the commands take it: "<", at least one character, ">", at most 250
// bytes, printable ASCII without blanks.
bool is_message_id(std::string_view text);

// The moment NEWGROUPS names: a date "yymmdd" or "yyyymmdd" and a time "hhmmss", in UTC
// when gmt is set, otherwise in the server's local time. A two-digit year lies in the
// current century unless that would put it in the future, then in the one before.
// False for a malformed date or time.
bool parse_newgroups_time(std::string_view date, std::string_view time, bool gmt, time_t now, time_t& out);

// A wildmat: patterns separated by commas, each with "*" (any run of characters) and "?"
// (one character); a pattern after "!" excludes what it matches. The last pattern that
// matches decides; a name no pattern matches is not matched.
bool wildmat_match(std::string_view wildmat, std::string_view name);
