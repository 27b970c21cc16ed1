/*
 * Passes plain words through and single-quotes the rest, including the empty word, which becomes
 * ''. A quote inside closes, escapes and reopens: it's becomes 'it'\''s'.
 */
#include "install/install_texts.h"

std::string sh_quote(const std::string& word)
{
    static constexpr const char* plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@%=";
    if (!word.empty() && word.find_first_not_of(plain) == std::string::npos)
        return word;
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}
