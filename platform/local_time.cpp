/*
 * Converts between epoch seconds and local calendar fields with localtime_r and mktime.
 */
#include "platform/local_time.h"

std::tm local_time(time_t seconds)
{
    std::tm out {};
    localtime_r(&seconds, &out);
    return out;
}

time_t local_seconds(const std::tm& local)
{
    std::tm copy = local;
    copy.tm_isdst = -1;
    return mktime(&copy);
}
