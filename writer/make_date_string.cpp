#include "writer/header_editor.h"

#include "core/config.h"
#include "platform/clock.h"
#include "platform/local_time.h"

#include <ctime>

std::string make_date_string()
{
    const std::tm now = local_time(clock_wall_seconds());
    char text[32];
    const size_t n = std::strftime(text, sizeof text, config.sea_dates ? "%a %d %b %y %H:%M" : "%d %b %y  %H:%M:%S", &now);
    return std::string(text, n);
}
