#pragma once
// Calendar time in UTC, and the local time zone's distance from it.
#include <ctime>

// The UTC date and time of a moment given in seconds since the epoch.
std::tm utc_time(time_t seconds);
// The moment of a UTC date and time (tm_wday and tm_yday are not used).
time_t utc_seconds(const std::tm& utc);
// Minutes the local time zone is ahead of UTC at that moment (west of Greenwich: negative).
int local_utc_offset_minutes(time_t seconds);
