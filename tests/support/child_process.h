#pragma once
// Runs in child processes for the fault tests: killed when their progress reaches a point,
// or under a file-size limit, and a small file system.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

// Starts body in a child process, whose exit status is body's result (its standard input
// and output are the null device). A file_limit above 0 limits the size of every file the
// child writes (writes beyond it fail as on a full disk).
pid_t child_start(const std::function<int()>& body, int64_t file_limit = 0);
// The child's exit status, or 128 + the signal that ended it.
int child_wait(pid_t pid);
// Runs body in a child to its end.
int child_run(const std::function<int()>& body, int64_t file_limit = 0);
// Runs body in a child and kills it (SIGKILL) as soon as progress() reaches target; true
// when it was killed before it ended. The wait is bounded by a count of short polls.
bool child_kill_at(const std::function<int()>& body, const std::function<int64_t()>& progress, int64_t target);

// The bytes of the regular files below dir, together.
int64_t bytes_below(const std::string& dir);

// A directory of limited room for the outbound or the base: a tmpfs of that size when the
// test runs as root and may mount one, else a plain directory, and the runs of the test
// then get a file-size limit of that size instead (limit()).
class SmallDisk {
public:
    SmallDisk(const std::string& dir, int64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    // The file-size limit for a run that is to find the disk full: 0 on the tmpfs.
    int64_t limit() const { return mounted_ ? 0 : bytes_; }
    // Room for everything from now on.
    void grow();

private:
    std::string dir_;
    int64_t bytes_;
    bool mounted_ = false;
};
