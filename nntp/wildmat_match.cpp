#include "nntp/command.h"

namespace {

// One pattern of "*" and "?" against the whole name; "*" steps back at most once per
// star, so the match costs at most pattern length times name length.
bool pattern_match(std::string_view pattern, std::string_view name)
{
    size_t p = 0, n = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && pattern[p] == name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool wildmat_match(std::string_view wildmat, std::string_view name)
{
    bool matched = false;
    for (;;) {
        const size_t comma = wildmat.find(',');
        std::string_view pattern = wildmat.substr(0, comma);
        const bool negated = !pattern.empty() && pattern[0] == '!';
        if (negated)
            pattern.remove_prefix(1);
        if (pattern_match(pattern, name))
            matched = !negated;
        if (comma == std::string_view::npos)
            return matched;
        wildmat.remove_prefix(comma + 1);
    }
}
