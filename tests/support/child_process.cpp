/*
 * Forks test bodies into children, collects how they ended, and provides a directory that can run
 * full. The other run functions build on child_start and child_wait, and each child must be waited
 * for once. SmallDisk works with them through limit(), whose value is meant as the file_limit of a
 * run.
 */
#include "support/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

pid_t child_start(const std::function<int()>& body, int64_t file_limit)
{
    // Emptied before the fork, or the child would start with a copy of the parent's pending
    // output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        // No terminal, and the runs' progress lines are not the test's output.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        if (file_limit > 0) {
            // The signal's default action ends the process; ignored, it lets the write return an
            // error that body can handle.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Skips exit handlers and stdio flushing, so body must close its own files. Only the low 8
        // bits of its result reach the parent.
        _exit(body());
    }
    return pid;
}

int child_wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int child_run(const std::function<int()>& body, int64_t file_limit)
{
    return child_wait(child_start(body, file_limit));
}

bool child_kill_at(const std::function<int()>& body, const std::function<int64_t()>& progress, int64_t target)
{
    const pid_t pid = child_start(body);
    // About ten minutes of 200 µs polls: a child that neither ends nor gets there is killed.
    for (long poll = 0; poll < 3000000; ++poll) {
        int status = 0;
        // This call has already reaped the child, so there is nothing left to kill or wait for.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        if (progress() >= target)
            break;
        usleep(200);
    }
    kill(pid, SIGKILL);
    // The child may still end by itself just before the kill; its own exit status then gives
    // false.
    return child_wait(pid) == 128 + SIGKILL;
}

int64_t bytes_below(const std::string& dir)
{
    int64_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code size_error;
        if (it->is_regular_file(size_error))
            total += static_cast<int64_t>(it->file_size(size_error));
    }
    return total;
}

SmallDisk::SmallDisk(const std::string& dir, int64_t bytes) : dir_(dir), bytes_(bytes)
{
    fs::create_directories(dir);
    if (geteuid() == 0) {
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
}

SmallDisk::~SmallDisk()
{
    // The lazy detach works even while files there are still open.
    if (mounted_)
        umount2(dir_.c_str(), MNT_DETACH);
}

void SmallDisk::grow()
{
    if (mounted_)
        mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT, "size=64m");
    // A limit of 0 means none to child_start, so the plain directory is unlimited too.
    bytes_ = 0;
}
