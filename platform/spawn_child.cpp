/*
 * Translates SpawnOptions into the file actions and attributes of posix_spawn, and turns the
 * result of waitpid into a single number. A pid returned by spawn_child stays a zombie after it
 * ends until wait_child collects it.
 */
#include "platform/spawn_child.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

pid_t spawn_child(const std::vector<std::string>& argv, const SpawnOptions& options)
{
    if (argv.empty())
        return -1;
    std::vector<char*> words;
    // The pointers refer to the caller's strings, which must stay unchanged until the spawn
    // returns.
    for (const std::string& a : argv)
        words.push_back(const_cast<char*>(a.c_str()));
    words.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // File actions run in the order added. Copying stdin_fd first matters when it is 1 or 2, which
    // the quiet opens below would replace.
    if (options.stdin_fd >= 0)
        posix_spawn_file_actions_adddup2(&files, options.stdin_fd, 0);
    else if (options.quiet)
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    if (options.directory)
        posix_spawn_file_actions_addchdir_np(&files, options.directory);
    if (options.quiet) {
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // A blocked mask and ignored signals survive exec, so without these two settings a child could
    // be deaf to SIGTERM.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.own_session)
        flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr, flags);

    pid_t pid = 0;
    const char* file = options.program ? options.program : words[0];
    const int rc = options.search_path ? posix_spawnp(&pid, file, &files, &attr, words.data(), environ)
                                       : posix_spawn(&pid, file, &files, &attr, words.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

int wait_child(pid_t pid)
{
    int status = 0;
    // An interrupted wait is repeated, as the child is still running or uncollected.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}
