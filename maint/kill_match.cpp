#include "maint/kill_junk.h"

#include "core/text_clean.h"

namespace {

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

bool kill_matches(const KillCriteria& c, const HeaderView& h)
{
    // Only the fields a criterion names are read, and a decided result reads no more.
    const auto author = [&] { return test(c.from, c.from.empty() ? std::string_view() : h.from().str(), c.match_any); };
    const auto recipient = [&] { return test(c.to, c.to.empty() ? std::string_view() : h.to().str(), c.match_any); };
    const auto subject = [&] {
        return test(c.subject, c.subject.empty() ? std::string_view() : kill_strip_re(h.subject().str()), c.match_any);
    };
    return c.match_any ? (author() || recipient() || subject()) : (author() && recipient() && subject());
}

bool kill_matches(const KillCriteria& c, const MsgHeader& h)
{
    unsigned char bytes[msg_header_size];
    msg_header_encode(h, bytes);
    return kill_matches(c, HeaderView(bytes));
}
