#pragma once
// Starting and waiting for child programs: the one place the process functions spawn.
#include <string>
#include <sys/types.h>
#include <vector>

struct SpawnOptions {
    bool quiet = false;        // standard input, output and error on /dev/null
    bool own_session = false;  // a session of its own: it never reads our terminal
    bool search_path = true;   // argv[0] looked up on PATH
    int stdin_fd = -1;         // a descriptor to read as standard input (quiet or not)
    const char* program = nullptr;  // the file to run, when it is not argv[0]
    const char* directory = nullptr;  // the directory the child starts in, when not ours
};

// Starts argv[0] with argv; the child has no blocked signals and default actions, whatever
// this process has set up for its own threads. The child's pid, or -1.
pid_t spawn_child(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Waits for the child: its exit status, 128 + the signal number that ended it, or -1.
int wait_child(pid_t pid);
