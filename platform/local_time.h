#pragma once
// Calendar time in the local time zone.
#include <ctime>

// The local date and time of a moment given in seconds since the epoch.
std::tm local_time(time_t seconds);
// The moment of a local date and time (the system decides whether summer time applies).
time_t local_seconds(const std::tm& local);
