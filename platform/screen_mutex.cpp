#include "platform/screen.h"

std::recursive_mutex& screen_mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}
