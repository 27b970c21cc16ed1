/*
 * Splits the command line into words, or picks a shell when there are none, and leaves starting
 * and waiting to process_spawn.
 */
#include "platform/process_run.h"

#include <cstdlib>

int process_run(const std::string& command_line)
{
    std::vector<std::string> words;
    size_t pos = 0;
    // Quotes have no meaning here, runs of blanks count as one, and words after the 25th are
    // dropped.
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
    // A line of blanks alone also ends up here.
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
