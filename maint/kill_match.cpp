#include "maint/kill_junk.h"

#include "core/text_clean.h"

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// A name field equals the criterion (any case): its text is as long as the criterion,
// which is told by the byte after it, before a byte of it is compared.
template <size_t N>
bool field_is(const HeaderText<N>& field, const std::string& criterion)
{
    if (criterion.size() >= N || field[criterion.size()] != '\0')
        return false;
    for (size_t i = 0; i < criterion.size(); ++i)
        if (field[i] == '\0' || lower(field[i]) != lower(criterion[i]))
            return false;
    return true;
}

// The subject without its leading reply prefixes equals the (non-empty) criterion. A
// subject without a reply prefix begins as the criterion does, and any that matches ends
// as it does: most subjects are told apart by their first or last bytes.
bool subject_is(const HeaderText<60>& field, const std::string& criterion)
{
    const char first = lower(field[0]);
    if (first != lower(criterion[0]) && first != 'r')
        return false;
    const std::string_view subject = field.str();
    if (subject.size() < criterion.size())
        return false;
    const std::string_view tail = subject.substr(subject.size() - criterion.size());
    for (size_t i = criterion.size(); i-- > 0;)
        if (lower(tail[i]) != lower(criterion[i]))
            return false;
    return kill_strip_re(subject).size() == criterion.size();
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
    // Only the fields a criterion names are read, and a decided result reads no more. An
    // empty criterion counts as met, unless any one match is enough: then it counts as not
    // met, so that it never kills on its own.
    if (c.match_any)
        return (!c.from.empty() && field_is(h.from(), c.from)) || (!c.to.empty() && field_is(h.to(), c.to)) ||
               (!c.subject.empty() && subject_is(h.subject(), c.subject));
    return (c.from.empty() || field_is(h.from(), c.from)) && (c.to.empty() || field_is(h.to(), c.to)) &&
           (c.subject.empty() || subject_is(h.subject(), c.subject));
}

bool kill_matches(const KillCriteria& c, const MsgHeader& h)
{
    unsigned char bytes[msg_header_size];
    msg_header_encode(h, bytes);
    return kill_matches(c, HeaderView(bytes));
}
