/*
 * Renders the counts as text with CR LF line ends: date, summary, then authors, recipients,
 * subjects and origins. One routine prints all four tables, and a Table value gives each its
 * heading, rule length and formats.
 */
#include "maint/breakdown.h"

#include <algorithm>
#include <cstdio>

namespace {

template <typename... Args>
void put(std::string& out, const char* format, Args... args)
{
    char line[512];
    // snprintf returns the length the full text would need, so a longer line is cut to the 511
    // characters the buffer really holds.
    const int n = std::snprintf(line, sizeof line, format, args...);
    if (n > 0)
        out.append(line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
}

// The entry format must take a string and an unsigned, totals two unsigned longs; a change here
// has to match the arguments table passes.
struct Table {
    const char* heading;
    size_t rule;
    const char* entry;
    const char* totals;
};

void table(std::string& out, const Tally& tally, const Table& t, uint32_t scanned)
{
    if (tally.entries.empty())
        return;
    const std::string rule = std::string(t.rule, '=') + "\r\n";
    out += t.heading;
    out += rule;
    for (const TallyEntry& e : tally.entries) {
        // The entry formats pad and cut the key to a fixed width, which keeps the counts in line:
        // 40 for the key and 5 for the count make the rule of 45.
        put(out, t.entry, e.key.c_str(), unsigned{e.count});
        // Rounded down, and left out when 0: 3 of 150 prints (2%), 1 of 150 prints no percentage.
        const uint32_t percent = scanned ? e.count * 100u / scanned : 0;
        if (percent != 0)
            put(out, "  (%u%%)", unsigned{percent});
        out += "\r\n";
    }
    out += rule;
    put(out, t.totals, static_cast<unsigned long>(tally.entries.size()), static_cast<unsigned long>(tally.total()));
}

}  // namespace

std::string breakdown_report(const BreakdownParams& p, const BreakdownCounts& c, const std::string& date)
{
    std::string out;
    put(out, "\r\n\r\n Date:  %s\r\n", date.c_str());
    put(out, "\r\n Summary of echo area #%u  \"%s\":\r\n Scanned %lu msgs\r\n\r\n", unsigned{p.area},
        p.area_name.c_str(), static_cast<unsigned long>(c.scanned));
    table(out, c.authors,
          {"Author                                 #posts\r\n", 45, "%-40.40s%5u",
           "Totals:  %5lu                          %5lu\r\n\r\n"},
          c.scanned);
    table(out, c.recipients,
          {"Recipient                               #msgs\r\n", 45, "%-40.40s%5u",
           "Totals:  %5lu                          %5lu\r\n\r\n"},
          c.scanned);
    table(out, c.subjects,
          {"Subject                                                    #times\r\n", 65, "%-60.60s%5u",
           "Totals:  %5lu                                              %5lu\r\n\r\n"},
          c.scanned);
    table(out, c.origins,
          {"Origin                       #posts\r\n", 35, "%-30.30s%5u", "Totals:  %5lu                %5lu\r\n\r\n"},
          c.scanned);
    return out;
}
