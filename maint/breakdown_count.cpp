/*
 * Counts a range of messages in one pass over their headers and sorts the tallies once the pass is
 * over. The message text is read only in echo areas, because nothing but the origin tally needs
 * it.
 */
#include "maint/breakdown.h"

#include "base/tmsg_access.h"
#include "base/header_blocks.h"

namespace {

// A text as long as the field has no NUL, so width also ends the loop. The view points into the
// header and must not outlive it.
std::string_view field_text(const char* data, size_t width)
{
    size_t n = 0;
    while (n < width && data[n] != '\0')
        ++n;
    return std::string_view(data, n);
}

std::string_view trim_blanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

BreakdownCounts breakdown_count(const BreakdownParams& p)
{
    BreakdownCounts counts;
    std::string text;
    header_blocks_scan(p.area, p.first, p.last, [&](uint16_t msg, const MsgHeader& h) {
        if (h.attr2 & attr2_deleted)
            return true;
        ++counts.scanned;
        if (p.echo) {
            MsgHeader copy = h;
            text.clear();
            // A text that cannot be read leaves the message counted as scanned only.
            if (tmsg_read_text(p.area, msg, copy, text, p.ansi) != 0)
                return true;
            // Messages without an origin add nothing here, so the origin total can be lower than
            // scanned.
            if (const std::string origin = breakdown_origin(text); !origin.empty())
                counts.origins.add(origin);
        }
        counts.authors.add(trim_blanks(field_text(h.from.data(), h.from.size())));
        counts.recipients.add(trim_blanks(field_text(h.to.data(), h.to.size())));
        counts.subjects.add(breakdown_subject(field_text(h.subject.data(), h.subject.size())));
        return true;
    });
    counts.authors.sort();
    counts.recipients.sort();
    counts.subjects.sort();
    counts.origins.sort();
    return counts;
}
