#include "platform/process_run.h"

#include "platform/path_search.h"
#include "platform/spawn_child.h"

#include <cstdlib>

int process_run(const std::string& command_line)
{
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < command_line.size() && words.size() < 25) {
        while (pos < command_line.size() && command_line[pos] == ' ')
            ++pos;
        if (pos >= command_line.size())
            break;
        size_t end = command_line.find(' ', pos);
        if (end == std::string::npos)
            end = command_line.size();
        words.push_back(command_line.substr(pos, end - pos));
        pos = end;
    }
    if (words.empty()) {
        const char* shell = std::getenv("COMSPEC");
        if (!shell || !*shell)
            shell = std::getenv("SHELL");
        if (!shell || !*shell)
            shell = "/bin/sh";
        words.push_back(shell);
    }
    return process_spawn(words);
}

int process_run_script(const std::string& name, const std::vector<std::string>& args)
{
    std::string script = path_search(name, "PATH");
    if (script.empty())
        script = name;
    std::vector<std::string> argv;
    const char* comspec = std::getenv("COMSPEC");
    if (comspec && *comspec) {
        argv = {comspec, "/c", script};
    } else {
        argv = {"/bin/sh", script};
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return process_spawn(argv);
}

int process_spawn(const std::vector<std::string>& argv)
{
    const pid_t pid = spawn_child(argv);
    return pid < 0 ? -1 : wait_child(pid);
}

int process_run_script_quiet(const std::string& name, const std::vector<std::string>& args)
{
    std::string script = path_search(name, "PATH");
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
