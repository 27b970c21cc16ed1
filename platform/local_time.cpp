/*
 * Uses localtime_r with a local result, so threads share no static buffer.
 */
#include "platform/local_time.h"

std::tm local_time(time_t seconds)
{
    std::tm out {};
    localtime_r(&seconds, &out);
    return out;
}
