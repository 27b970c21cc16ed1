/*
 * Starts the child and blocks until it has ended.
 */
#include "platform/process_run.h"

#include "platform/spawn_child.h"

int process_spawn(const std::vector<std::string>& argv)
{
    const pid_t pid = spawn_child(argv);
    return pid < 0 ? -1 : wait_child(pid);
}
