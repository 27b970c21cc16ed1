#include "reader/search.h"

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

// Matches one "[...]" element at p (just after the "[") against c; end receives the
// position after the "]". False without a closing "]".
bool class_matches(std::string_view pattern, size_t p, char c, size_t& end, bool& hit)
{
    hit = false;
    while (p < pattern.size() && pattern[p] != ']') {
        if (pattern[p] == '\\' && p + 1 < pattern.size())
            ++p;
        if (fold(pattern[p]) == fold(c))
            hit = true;
        ++p;
    }
    if (p >= pattern.size())
        return false;
    end = p + 1;
    return true;
}

// The pattern from p against the text from t. The text running out while pattern
// elements remain gives up the whole search: no later start can do better.
Attempt match_here(std::string_view pattern, size_t p, std::string_view text, size_t t)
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
                const Attempt rest = match_here(pattern, p + 1, text, k);
                if (rest != Attempt::miss)
                    return rest;
            }
            return Attempt::give_up;
        }
        if (t >= text.size())
            return Attempt::give_up;
        const char tc = text[t];
        if (pc == '?') {
            ++p;
            ++t;
        } else if (pc == ' ') {
            if (!is_white(tc))
                return Attempt::miss;
            while (t < text.size() && is_white(text[t]))
                ++t;
            ++p;
        } else if (pc == '[') {
            size_t end = 0;
            bool hit = false;
            if (!class_matches(pattern, p + 1, tc, end, hit))
                return Attempt::give_up;  // an unclosed bracket never matches
            if (!hit)
                return Attempt::miss;
            p = end;
            ++t;
        } else if (pc == '\\' && p + 1 < pattern.size()) {
            if (pattern[p + 1] != tc)
                return Attempt::miss;
            p += 2;
            ++t;
        } else {
            if (fold(pc) != fold(tc))
                return Attempt::miss;
            ++p;
            ++t;
        }
    }
}

}  // namespace

size_t pattern_find(std::string_view pattern, std::string_view text)
{
    for (size_t t = 0; t <= text.size(); ++t) {
        switch (match_here(pattern, 0, text, t)) {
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
