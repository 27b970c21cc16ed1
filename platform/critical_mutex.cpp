#include "platform/critical_mutex.h"

std::recursive_mutex& critical_mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}
