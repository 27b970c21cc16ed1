#include "base/text_charset.h"

#include "platform/utf8.h"

namespace {

// The first word of the value of the kludge line at p (its ^A) when the line starts with
// the keyword; empty otherwise.
std::string_view kludge_word(std::string_view text, size_t p, std::string_view keyword)
{
    if (text.compare(p + 1, keyword.size(), keyword) != 0)
        return {};
    size_t b = p + 1 + keyword.size();
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    size_t e = b;
    while (e < text.size() && text[e] != ' ' && text[e] != '\t' && text[e] != '\r' && text[e] != '\n')
        ++e;
    return text.substr(b, e - b);
}

}  // namespace

const CharsetId* text_declared_charset(std::string_view text)
{
    const CharsetId* codepage = nullptr;
    // Kludge lines are few: the ^A bytes are found directly, not line by line.
    for (size_t p = text.find('\x01'); p != std::string_view::npos; p = text.find('\x01', p + 1)) {
        if (p != 0 && text[p - 1] != '\r' && text[p - 1] != '\n')
            continue;
        std::string_view word = kludge_word(text, p, "CHRS:");
        if (word.empty())
            word = kludge_word(text, p, "CHARSET:");
        if (!word.empty()) {
            if (const CharsetId* set = charset_find(word))
                return set;
        } else if (!codepage) {
            codepage = charset_of_codepage(kludge_word(text, p, "CODEPAGE:"));
        }
    }
    return codepage;
}

bool text_is_multibyte(std::string_view text)
{
    const CharsetId* set = text_declared_charset(text);
    return (set && set->multibyte) || utf8_with_multibyte(text);
}

bool text_keeps_8d(std::string_view text)
{
    const CharsetId* set = text_declared_charset(text);
    return (set && charset_holds_8d(*set)) || utf8_with_multibyte(text);
}
