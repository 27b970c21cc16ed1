#include "platform/process_run.h"

#include "platform/command_words.h"
#include "platform/directory.h"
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
        words.push_back(shell);
    }
    if (directory.empty())
        return process_spawn(words);
    // A program named by a relative path is the one beside us, not one in the directory
    // the child starts in.
    const std::string program = words.front();
    if (program.find('/') != std::string::npos && program.front() != '/')
        words.front() = directory_current() + "/" + program;
    SpawnOptions options;
    options.directory = directory.c_str();
    const pid_t pid = spawn_child(words, options);
    return pid < 0 ? -1 : wait_child(pid);
}
