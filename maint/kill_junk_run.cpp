/*
 * Runs one kill request, or one for each line of a list file, adding all counts to a single
 * KillResult. For each area, run_request first collects the numbers of the matching messages and
 * only then has a KillMarker mark them. A refused request sets the outcome only when it came from
 * the form.
 */
#include "maint/kill_junk.h"

#include "core/text_clean.h"
#include "core/text_line_reader.h"
#include "base/header_blocks.h"
#include "platform/file.h"

namespace {

constexpr size_t list_line_max = 132;

std::string trimmed(std::string text)
{
    strip_leading_blanks(text);
    strip_trailing_blanks(text);
    return text;
}

enum class Step { killed, refused_empty, refused_area };

// One request over its areas. The criteria are tested on the headers as read; each
// match is marked with the record read again under its lock.
Step run_request(const KillRequest& r, KillResult& result)
{
    KillCriteria c;
    c.from = trimmed(r.from);
    c.to = trimmed(r.to);
    // kill_strip_re returns a view into the temporary string, so it must be copied within this
    // statement. "RE: re: Sale" becomes "Sale".
    c.subject = std::string(kill_strip_re(trimmed(r.subject)));
    c.match_any = r.match_any;
    // Without this check a request with no criteria and match_any off would match every message. A
    // subject of just "RE:" is empty by now and is refused too.
    if (c.from.empty() && c.to.empty() && c.subject.empty())
        return Step::refused_empty;
    const int64_t area = text_atoi(r.area);
    if (area < 0 || area >= 4096)
        return Step::refused_area;

    std::vector<uint16_t> areas;
    if (area == 0)
        areas = r.all_areas;
    else
        areas.push_back(static_cast<uint16_t>(area));
    for (const uint16_t a : areas) {
        std::vector<uint16_t> matches;
        HeaderView h;
        header_blocks_scan(a, 1, UINT16_MAX, [&](uint32_t first, const unsigned char* records, uint32_t n) {
            for (uint32_t i = 0; i < n; ++i) {
                h.point_at(records + static_cast<size_t>(i) * msg_header_size);
                // first is the message number of the block's first record: with first 101, index 4
                // is message 105.
                if (kill_matches(c, h))
                    matches.push_back(static_cast<uint16_t>(first + i));
            }
            return true;
        });
        KillMarker marker(a);
        for (const uint16_t msg : matches) {
            const int status = marker.mark(msg, c);
            // A status of -1, a record that stopped matching since the scan, counts neither as
            // killed nor as failed.
            if (status == 0)
                ++result.killed;
            else if (status > 0)
                ++result.failed;
        }
    }
    return Step::killed;
}

}  // namespace

KillResult kill_junk_run(const KillRequest& request)
{
    KillResult result;
    const std::string list_name = trimmed(request.list_file);
    if (list_name.empty()) {
        switch (run_request(request, result)) {
        case Step::refused_empty:
            result.outcome = KillOutcome::no_criteria;
            break;
        case Step::refused_area:
            result.outcome = KillOutcome::invalid_area;
            break;
        case Step::killed:
            break;
        }
        return result;
    }

    File list;
    // An empty list file is reported in the same way as one that cannot be opened.
    if (list.open(list_name, FileAccess::read, FileShare::deny_none) != 0 || list.size() <= 0) {
        result.outcome = KillOutcome::cant_open_list;
        return result;
    }
    TextLineReader reader(list);
    std::string line;
    while (reader.next(line, list_line_max)) {
        KillRequest r = kill_parse_line(line);
        // kill_parse_line sees only the line, so the areas taken with the request are handed on
        // for lines that ask for area 0.
        r.all_areas = request.all_areas;
        run_request(r, result);  // a line without criteria or with a bad area is passed over
    }
    return result;
}
