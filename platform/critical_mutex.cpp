#include "platform/critical_mutex.h"

std::recursive_mutex& critical_mutex()
{
    // Never destroyed: threads still running while the process ends may use it.
    static std::recursive_mutex& mutex = *new std::recursive_mutex();
    return mutex;
}
