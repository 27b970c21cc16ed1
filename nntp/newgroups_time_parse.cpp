#include "nntp/command.h"

#include "platform/local_time.h"
#include "platform/utc_time.h"

namespace {

bool digits(std::string_view text, size_t from, size_t count, int& value)
{
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool parse_newgroups_time(std::string_view date, std::string_view time, bool gmt, time_t now, time_t& out)
{
    if ((date.size() != 6 && date.size() != 8) || time.size() != 6)
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const size_t y = date.size() - 4;
    if (!digits(date, 0, y, year) || !digits(date, y, 2, month) || !digits(date, y + 2, 2, day) ||
        !digits(time, 0, 2, hour) || !digits(time, 2, 2, minute) || !digits(time, 4, 2, second))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    if (date.size() == 6) {
        const int this_year = utc_time(now).tm_year + 1900;
        const int century = this_year / 100 * 100;
        year += century;
        if (year > this_year)
            year -= 100;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    out = gmt ? utc_seconds(tm) : local_seconds(tm);
    return true;
}
