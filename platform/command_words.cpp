/*
 * Splits a command line at blanks and tabs, with either quote character protecting blanks; quoted
 * and bare pieces that touch join, so a"b c"d is the single word ab cd.
 */
#include "platform/command_words.h"

std::vector<std::string> command_words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // Lets "" count as an empty word, which word.empty() could not tell from a gap.
    bool in_word = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
            continue;
        }
        in_word = true;
        if (c == '"' || c == '\'') {
            const size_t close = line.find(c, i + 1);
            // A quote without a partner is kept as an ordinary character, as in don't.
            if (close != std::string::npos) {
                word.append(line, i + 1, close - i - 1);
                i = close;
                continue;
            }
        }
        word += c;
    }
    if (in_word)
        words.push_back(word);
    return words;
}
