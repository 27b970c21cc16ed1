/*
 * Maps OS/2 semaphore names to POSIX ones and probes for them without creating any.
 */
#include "platform/system_semaphore.h"

#include <fcntl.h>
#include <semaphore.h>

std::string system_semaphore_name(const std::string& os2_name)
{
    size_t cut = os2_name.find_last_of("\\/");
    std::string last = cut == std::string::npos ? os2_name : os2_name.substr(cut + 1);
    return "/" + last;
}

bool system_semaphore_exists(const std::string& os2_name)
{
    const std::string name = system_semaphore_name(os2_name);
    // A name ending in a separator leaves only "/", which names no semaphore.
    if (name.size() < 2)
        return false;
    sem_t* sem = sem_open(name.c_str(), 0);
    if (sem == SEM_FAILED)
        return false;
    sem_close(sem);
    return true;
}
