/*
 * Finds the script, puts the command processor in front of it, and waits for the child in the
 * calling thread.
 */
#include "platform/process_run.h"

#include "platform/path_search.h"
#include "platform/spawn_child.h"

#include <cstdlib>

int process_run_script_quiet(const std::string& name, const std::vector<std::string>& args)
{
    std::string script = path_search(name, "PATH");
    // A script not found is still passed on by its plain name, so the failure shows in the shell's
    // exit status, not as -1.
    if (script.empty())
        script = name;
    std::vector<std::string> argv;
    const char* comspec = std::getenv("COMSPEC");
    if (comspec && *comspec)
        argv = {comspec, "/c", script};
    else
        argv = {"/bin/sh", script};
    argv.insert(argv.end(), args.begin(), args.end());
    // Its own session: the child never reads the terminal the program holds.
    const pid_t pid = spawn_child(argv, {.quiet = true, .own_session = true});
    return pid < 0 ? -1 : wait_child(pid);
}
