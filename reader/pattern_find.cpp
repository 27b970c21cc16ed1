#include "reader/search.h"

#include "platform/charset.h"
#include "platform/utf8.h"

#include <cctype>

namespace {

// How an attempt at one position of the text ended.
enum class Attempt { match, miss, give_up };

unsigned char fold(char c)
{
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

bool is_white(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The bytes of the character at i: one, or in UTF-8 its whole sequence.
size_t unit(std::string_view s, size_t i, bool utf8)
{
    const size_t n = utf8 ? utf8_sequence_length(s, i) : 1;
    return n ? n : 1;
}

// Two characters alike without regard to case: ASCII by its letters, longer ones (UTF-8)
// as the C library folds them.
bool alike(std::string_view a, std::string_view b)
{
    if (a.size() == 1 && b.size() == 1)
        return fold(a[0]) == fold(b[0]);
    return a == b || utf8_fold_case(a) == utf8_fold_case(b);
}

// Matches one "[...]" element at p (just after the "[") against the character c; end
// receives the position after the "]". False without a closing "]".
bool class_matches(std::string_view pattern, size_t p, std::string_view c, size_t& end, bool& hit, bool utf8)
{
    hit = false;
    while (p < pattern.size() && pattern[p] != ']') {
        if (pattern[p] == '\\' && p + 1 < pattern.size())
            ++p;
        const size_t n = unit(pattern, p, utf8);
        if (alike(pattern.substr(p, n), c))
            hit = true;
        p += n;
    }
    if (p >= pattern.size())
        return false;
    end = p + 1;
    return true;
}

// The pattern from p against the text from t. The text running out while pattern
// elements remain gives up the whole search: no later start can do better.
// In UTF-8 "?", a class and an escape stand for one character, not one byte.
Attempt match_here(std::string_view pattern, size_t p, std::string_view text, size_t t, bool utf8)
{
    for (;;) {
        if (p >= pattern.size())
            return Attempt::match;
        const char pc = pattern[p];
        if (pc == '^') {
            if (t != 0)
                return Attempt::give_up;
            ++p;
            continue;
        }
        if (pc == '$') {
            // Only this attempt fails: the text may still end in a match further on.
            if (t != text.size())
                return Attempt::miss;
            ++p;
            continue;
        }
        if (pc == '*') {
            // The rest of the pattern anywhere after this point, the end of the text
            // included. When it fits nowhere, a later start of the whole pattern reaches
            // this point no earlier and fails the same way: the search is over, which
            // also keeps patterns with many stars from taking exponential time.
            for (size_t k = t; k <= text.size(); ++k) {
                const Attempt rest = match_here(pattern, p + 1, text, k, utf8);
                if (rest != Attempt::miss)
                    return rest;
            }
            return Attempt::give_up;
        }
        if (t >= text.size())
            return Attempt::give_up;
        const char tc = text[t];
        const size_t tn = unit(text, t, utf8);
        if (pc == '?') {
            ++p;
            t += tn;
        } else if (pc == ' ') {
            if (!is_white(tc))
                return Attempt::miss;
            while (t < text.size() && is_white(text[t]))
                ++t;
            ++p;
        } else if (pc == '[') {
            size_t end = 0;
            bool hit = false;
            if (!class_matches(pattern, p + 1, text.substr(t, tn), end, hit, utf8))
                return Attempt::give_up;  // an unclosed bracket never matches
            if (!hit)
                return Attempt::miss;
            p = end;
            t += tn;
        } else if (pc == '\\' && p + 1 < pattern.size()) {
            const size_t pn = unit(pattern, p + 1, utf8);
            if (pattern.substr(p + 1, pn) != text.substr(t, tn))
                return Attempt::miss;
            p += 1 + pn;
            t += tn;
        } else {
            const size_t pn = unit(pattern, p, utf8);
            if (pn == 1 && tn == 1 ? fold(pc) != fold(tc) : !alike(pattern.substr(p, pn), text.substr(t, tn)))
                return Attempt::miss;
            p += pn;
            t += tn;
        }
    }
}

}  // namespace

size_t pattern_find(std::string_view pattern, std::string_view text, bool utf8)
{
    for (size_t t = 0; t <= text.size(); t += t < text.size() ? unit(text, t, utf8) : 1) {
        switch (match_here(pattern, 0, text, t, utf8)) {
        case Attempt::match:
            return t;
        case Attempt::give_up:
            return std::string_view::npos;
        case Attempt::miss:
            break;
        }
    }
    return std::string_view::npos;
}
