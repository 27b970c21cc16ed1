#include "platform/screen.h"

std::recursive_mutex& screen_mutex()
{
    // Never destroyed: threads still running while the process ends may use it.
    static std::recursive_mutex& mutex = *new std::recursive_mutex();
    return mutex;
}
