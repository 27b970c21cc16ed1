/*
 * Keeps what follows the last backslash or slash; a name with neither is kept whole.
 */
#include "platform/system_semaphore.h"

std::string system_semaphore_name(const std::string& os2_name)
{
    size_t cut = os2_name.find_last_of("\\/");
    std::string last = cut == std::string::npos ? os2_name : os2_name.substr(cut + 1);
    return "/" + last;
}
