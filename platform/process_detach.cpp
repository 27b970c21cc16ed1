#include "platform/process_detach.h"

#include "platform/spawn_child.h"

#include <thread>

bool process_detach(const std::string& program, const std::vector<std::string>& argv)
{
    if (program.empty() || argv.empty())
        return false;
    // argv[0] is the name the program is told; the program itself is started by its path.
    const pid_t pid =
        spawn_child(argv, {.quiet = true, .own_session = true, .search_path = false, .program = program.c_str()});
    if (pid < 0)
        return false;
    std::thread([pid] { wait_child(pid); }).detach();
    return true;
}
