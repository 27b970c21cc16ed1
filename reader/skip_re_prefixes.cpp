/*
 * Strips repeated leading "RE:" prefixes in any case, with the blanks after each, so "Re: RE: x"
 * gives "x".
 */
#include "reader/search.h"

#include "core/text_clean.h"

std::string_view skip_re_prefixes(std::string_view subject)
{
    while (subject.size() >= 3 && text_equal_any_case(subject.substr(0, 3), "RE:")) {
        subject.remove_prefix(3);
        while (!subject.empty() && (subject.front() == ' ' || subject.front() == '\t'))
            subject.remove_prefix(1);
    }
    return subject;
}
