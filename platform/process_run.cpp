/*
 * Builds an argument vector, hands it to spawn_child and blocks in wait_child until the child
 * ends. Command lines are split and started directly, while scripts are looked up on PATH and
 * passed as an argument to a command processor.
 */
#include "platform/process_run.h"

#include "platform/command_words.h"
#include "platform/directory.h"
#include "platform/path_search.h"
#include "platform/spawn_child.h"

#include <cstdlib>

int process_run(const std::string& command_line, const std::string& directory)
{
    std::vector<std::string> words = command_words(command_line);
    if (words.empty()) {
        const char* shell = std::getenv("COMSPEC");
        if (!shell || !*shell)
            shell = std::getenv("SHELL");
        if (!shell || !*shell)
            shell = "/bin/sh";
        // Pushed as one word, so a shell path that contains spaces stays whole.
        words.push_back(shell);
    }
    if (directory.empty())
        return process_spawn(words);
    // A program named by a relative path is the one beside us, not one in the directory
    // the child starts in.
    const std::string program = words.front();
    // The child changes directory before the program file is opened, so a relative path must be
    // made absolute first: tools/x run from /home/a becomes /home/a/tools/x. A name without a
    // slash is left for the PATH search.
    if (program.find('/') != std::string::npos && program.front() != '/')
        words.front() = directory_current() + "/" + program;
    SpawnOptions options;
    options.directory = directory.c_str();
    const pid_t pid = spawn_child(words, options);
    // A failed spawn must not reach wait_child: waitpid takes -1 to mean any child and could
    // collect the status of another one.
    return pid < 0 ? -1 : wait_child(pid);
}

int process_run_script(const std::string& name, const std::vector<std::string>& args)
{
    std::string script = path_search(name, "PATH");
    // A name that is not found goes on unchanged, and the command processor is left to fail on it.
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
