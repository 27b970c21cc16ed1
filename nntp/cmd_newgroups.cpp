#include "nntp/commands.h"

#include "base/header_blocks.h"
#include "platform/clock.h"
#include "platform/local_time.h"

#include <strings.h>

namespace {

// When a group began: the day its first message was written (the base keeps no other
// trace of an area's start). False for a group without messages.
bool group_start(const NntpGroup& g, time_t& start)
{
    bool found = false;
    header_blocks_scan(g.area, 1, 1, [&](uint16_t, const HeaderView& h) {
        std::tm day{};
        day.tm_year = 1989 + h.written_year() - 1900;
        day.tm_mon = h.written_month() >= 1 && h.written_month() <= 12 ? h.written_month() - 1 : 0;
        day.tm_mday = h.written_day() >= 1 && h.written_day() <= 31 ? h.written_day() : 1;
        start = local_seconds(day);
        found = true;
        return false;
    });
    return found;
}

}  // namespace

void cmd_newgroups(Session& s, const NntpCommand& c)
{
    const bool gmt = c.args.size() == 3;
    if (gmt && strcasecmp(c.args[2].c_str(), "GMT") != 0) {
        s.reply(501, "Syntax error, usage: NEWGROUPS [yy]yymmdd hhmmss [GMT]");
        return;
    }
    time_t since = 0;
    if (!parse_newgroups_time(c.args[0], c.args[1], gmt, clock_wall_seconds(), since)) {
        s.reply(501, "Syntax error in date or time");
        return;
    }
    s.reply(231, "List of new newsgroups follows");
    for (const NntpGroup& g : nntp_groups()) {
        time_t start = 0;
        // A group begun on the day asked for counts as new: the day is all the base knows.
        if (!group_start(g, start) || start + 86400 <= since)
            continue;
        s.send_line(group_active_line(g));
    }
    s.end_block();
}
