/*
 * Converts between epoch seconds and calendar fields with the C library.
 */
#include "platform/utc_time.h"

std::tm utc_time(time_t seconds)
{
    std::tm out{};
    gmtime_r(&seconds, &out);
    return out;
}

time_t utc_seconds(const std::tm& utc)
{
    // timegm may rewrite the fields it is given.
    std::tm copy = utc;
    return timegm(&copy);
}

int local_utc_offset_minutes(time_t seconds)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}
