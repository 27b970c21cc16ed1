/*
 * Formats a time, taken as local time, as the date text of a message in one of two layouts.
 */
#include "maint/breakdown.h"

#include "platform/local_time.h"

#include <cstdio>

std::string breakdown_date(time_t now, bool sea_dates)
{
    // English names whatever the locale: the date is the one messages carry.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::tm t = local_time(now);
    char text[32];
    // tm_year counts from 1900, so 2024 is 124 and % 100 leaves 24. 5 March 2024, 14:07:09 gives
    // "Tue 05 Mar 24 14:07" here and "05 Mar 24  14:07:09" below.
    if (sea_dates)
        std::snprintf(text, sizeof text, "%s %02d %s %02d %02d:%02d", days[t.tm_wday % 7], t.tm_mday,
                      months[t.tm_mon % 12], t.tm_year % 100, t.tm_hour, t.tm_min);
    else
        std::snprintf(text, sizeof text, "%02d %s %02d  %02d:%02d:%02d", t.tm_mday, months[t.tm_mon % 12],
                      t.tm_year % 100, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}
