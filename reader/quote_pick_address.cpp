/*
 * Collects the sender's address for a reply from the kludge lines of a message, one line per call.
 * FMPT, INTL and DOMAIN lines fill in point, zone and domain while the zone is still unknown,
 * whereas a MSGID line is always taken and may replace what they gave. The results build up in
 * current_header, orig_domain and reply_msgid, so the order of the lines matters.
 */
#include "reader/format_message.h"
#include "reader/format_steps.h"

#include "base/current_header.h"
#include "core/text_clean.h"
#include "reader/reader_state.h"

namespace {

constexpr size_t domain_max = 36;
constexpr size_t msgid_max = 79;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The n-th (0-based) blank-separated word of the line.
std::string_view word(std::string_view line, int n)
{
    size_t at = 0;
    for (int i = 0;; ++i) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        const size_t end = std::min(line.find(' ', at), line.size());
        // A line with too few words gives an empty view; the limits keep substr from starting past
        // the end.
        if (i == n || at >= line.size())
            return line.substr(std::min(at, line.size()), end - std::min(at, line.size()));
        at = end;
    }
}

}  // namespace

void quote_pick_address(std::string_view line)
{
    MsgHeader& h = current_header;
    if (h.orig_zone == 0) {
        // The literals are split because F and D are hex digits and would otherwise join the
        // "\x01" escape.
        if (line.starts_with("\x01" "FMPT")) {
            if (h.orig_point == 0)
                h.orig_point = static_cast<uint16_t>(text_atoi(line.substr(5)));
        } else if (line.starts_with("\x01" "INTL")) {
            // "INTL destination origin": the zone of the origin.
            const std::string_view origin = word(line, 2);
            // Word 0 is the tag itself: "INTL 1:2/3 2:5/6" has the origin "2:5/6" as word 2, which
            // gives zone 2.
            const size_t colon = origin.find(':');
            if (colon != std::string_view::npos) {
                const auto zone = static_cast<uint16_t>(text_atoi(origin.substr(0, colon)));
                if (zone != 0)
                    h.orig_zone = zone;
            }
        } else if (line.starts_with("\x01" "DOMAIN") && orig_domain.empty()) {
            const size_t blank = line.find(' ');
            if (blank != std::string_view::npos)
                orig_domain = std::string(line.substr(blank + 1, domain_max));
        }
    }
    if (line.starts_with("\x01" "MSGID")) {
        const size_t colon = line.find(':');
        // Without a colon the value is empty, which also empties reply_msgid.
        const std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        reply_msgid = std::string(trimmed(value.substr(0, msgid_max)));
        quote_msgid_address(reply_msgid);
    }
}
