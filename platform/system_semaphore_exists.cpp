/*
 * Probes for a semaphore by opening it under its translated name.
 */
#include "platform/system_semaphore.h"

#include <fcntl.h>
#include <semaphore.h>

bool system_semaphore_exists(const std::string& os2_name)
{
    const std::string name = system_semaphore_name(os2_name);
    // "\SEM\" has an empty last part and gives just "/", which names nothing.
    if (name.size() < 2)
        return false;
    // Without O_CREAT this opens an existing semaphore and makes none.
    sem_t* sem = sem_open(name.c_str(), 0);
    if (sem == SEM_FAILED)
        return false;
    sem_close(sem);
    return true;
}
