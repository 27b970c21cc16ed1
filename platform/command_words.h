#pragma once
#include <string>
#include <vector>

// The words of a configured command line, split as a shell user expects but without a
// shell: blanks and tabs separate words; "..." and '...' keep blanks (and the other kind
// of quote) inside one word and are removed; parts written together make one word
// ("a"b'c d' is the word ab c d), and "" alone is an empty word. A quote without its
// closing partner is an ordinary character, so a name such as O'Brien stays whole.
// Nothing else is special: a backslash stays, as in the paths of boards copied from DOS.
std::vector<std::string> command_words(const std::string& line);
