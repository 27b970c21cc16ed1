#include "maint/kill_junk.h"

#include "core/text_clean.h"

namespace {

std::string_view field_text(const char* data, size_t width)
{
    size_t n = 0;
    while (n < width && data[n] != '\0')
        ++n;
    return std::string_view(data, n);
}

// An empty criterion counts as met, unless any one match is enough: then it counts as
// not met, so that it never kills on its own.
bool test(const std::string& criterion, std::string_view value, bool match_any)
{
    if (criterion.empty())
        return !match_any;
    return text_equal_any_case(value, criterion);
}

}  // namespace

std::string_view kill_strip_re(std::string_view subject)
{
    while (subject.size() >= 3 && text_equal_any_case(subject.substr(0, 3), "RE:")) {
        subject.remove_prefix(3);
        while (!subject.empty() && subject.front() == ' ')
            subject.remove_prefix(1);
    }
    return subject;
}

bool kill_matches(const KillCriteria& c, const MsgHeader& h)
{
    const bool author = test(c.from, field_text(h.from.data(), h.from.size()), c.match_any);
    const bool recipient = test(c.to, field_text(h.to.data(), h.to.size()), c.match_any);
    const bool subject =
        test(c.subject, kill_strip_re(field_text(h.subject.data(), h.subject.size())), c.match_any);
    return c.match_any ? (author || recipient || subject) : (author && recipient && subject);
}
