#pragma once
#include <string>

// OS/2 system semaphores ("\SEM\NAME") are POSIX named semaphores here: the last part of
// the name, with a leading "/" ("\SEM\KTOSS.RUN" is "/KTOSS.RUN", /dev/shm/sem.KTOSS.RUN).
// A program that announces itself this way creates the semaphore while it runs.
std::string system_semaphore_name(const std::string& os2_name);

// True when the named system semaphore exists (it is opened and closed again at once).
bool system_semaphore_exists(const std::string& os2_name);
