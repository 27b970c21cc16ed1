#include "nntp/commands.h"

#include "platform/clock.h"
#include "platform/utc_time.h"

#include <cstdio>

void cmd_date(Session& s, const NntpCommand&)
{
    const std::tm t = utc_time(clock_wall_seconds());
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    s.reply(111, text);
}
