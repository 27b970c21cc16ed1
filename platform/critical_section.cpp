#include "platform/critical_section.h"

#include <mutex>

namespace {

std::recursive_mutex& critical_mutex()
{
    // Never destroyed: threads still running while the process ends may use it.
    static std::recursive_mutex& mutex = *new std::recursive_mutex();
    return mutex;
}

}  // namespace

void critical_enter()
{
    critical_mutex().lock();
}

void critical_exit()
{
    critical_mutex().unlock();
}
