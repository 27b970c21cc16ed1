/*
 * Cuts tally keys out of raw message data: the origin address from a text and the bare subject
 * from a subject field. Both narrow a view step by step and copy only the result.
 */
#include "maint/breakdown.h"

#include "core/text_clean.h"

namespace {

std::string_view trim_blanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string breakdown_origin(std::string_view text)
{
    // The leading carriage return ties the marker to the start of a line, so the same words quoted
    // inside a line do not match.
    static constexpr std::string_view marker = "\r * Origin: ";
    const size_t at = text.rfind(marker);
    if (at == std::string_view::npos)
        return {};
    std::string_view line = text.substr(at + marker.size());
    line = line.substr(0, line.find('\r'));
    // The last parenthesis counts, so a board name may hold others: "My board (north) (2:250/1)"
    // gives "2:250/1".
    const size_t open = line.rfind('(');
    if (open == std::string_view::npos)
        return {};
    std::string_view inside = line.substr(open + 1);
    inside = trim_blanks(inside.substr(0, inside.find(')')));
    // "Place 2:250/1": the place name and the blanks after it go.
    const size_t blank = inside.find(' ');
    if (blank != std::string_view::npos) {
        inside.remove_prefix(blank);
        while (!inside.empty() && inside.front() == ' ')
            inside.remove_prefix(1);
    }
    return std::string(inside);
}

std::string breakdown_subject(std::string_view subject)
{
    while (!subject.empty() && subject.front() == ' ')
        subject.remove_prefix(1);
    // Only one prefix goes: "RE: Re: Hello" is counted as "Re: Hello", apart from "Hello".
    if (subject.size() >= 3 && text_equal_any_case(subject.substr(0, 3), "RE:")) {
        subject.remove_prefix(3);
        while (!subject.empty() && subject.front() == ' ')
            subject.remove_prefix(1);
    }
    return std::string(trim_blanks(subject));
}
