/*
 * Formats the current local time as a message date, in one of two layouts chosen by
 * config.sea_dates.
 */
#include "writer/header_editor.h"

#include "core/config.h"
#include "platform/clock.h"
#include "platform/local_time.h"

#include <cstdio>
#include <ctime>

std::string make_date_string()
{
    // FidoNet dates name days and months in English whatever the user's locale.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm now = local_time(clock_wall_seconds());
    // The double modulo keeps the index inside the table even for a negative value: -1 gives (-1 +
    // 7) % 7 = 6, "Sat".
    const char* day = days[(now.tm_wday % 7 + 7) % 7];
    const char* month = months[(now.tm_mon % 12 + 12) % 12];
    char text[40];
    if (config.sea_dates)
        std::snprintf(text, sizeof text, "%s %02d %s %02d %02d:%02d", day, now.tm_mday, month, now.tm_year % 100,
                      now.tm_hour, now.tm_min);
    else
        std::snprintf(text, sizeof text, "%02d %s %02d  %02d:%02d:%02d", now.tm_mday, month, now.tm_year % 100,
                      now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}
