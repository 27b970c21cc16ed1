#include "platform/printer.h"

#include "platform/env_get.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string printer_setting()
{
    std::optional<std::string> value = env_get("PENMPRN");
    return value && !value->empty() ? *value : std::string("lpr");
}

std::vector<std::string> split_words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word && words.size() < 25)
        words.push_back(word);
    return words;
}

// A target with a "/" that exists and is not a program to run is a file or a device.
bool is_file_target(const std::string& target)
{
    if (target.find('/') == std::string::npos || target.find(' ') != std::string::npos)
        return false;
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return false;
    return !(S_ISREG(st.st_mode) && (st.st_mode & 0111));
}

bool program_on_path(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0;
    std::string path = env_get("PATH").value_or("");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string dir = path.substr(start, end - start);
        if (dir.empty())
            dir = ".";
        if (::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool printer_ready()
{
    std::string target = printer_setting();
    if (is_file_target(target))
        return ::access(target.c_str(), W_OK) == 0;
    std::vector<std::string> words = split_words(target);
    return !words.empty() && program_on_path(words[0]);
}

bool PrinterJob::open()
{
    close();
    failed_ = false;
    std::string target = printer_setting();
    if (is_file_target(target)) {
        fd_ = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
        return fd_ >= 0;
    }
    std::vector<std::string> words = split_words(target);
    if (words.empty() || !program_on_path(words[0]))
        return false;

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    // The spooler's own chatter would land on the full screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(pipe_fds[0]);
    if (rc != 0) {
        ::close(pipe_fds[1]);
        return false;
    }
    child_ = pid;
    fd_ = pipe_fds[1];
    return true;
}

bool PrinterJob::write(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    // A printer command that ends early must not kill the program with SIGPIPE: the
    // signal is blocked for this thread while writing and a pending one is taken back.
    sigset_t pipe_set, old_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
    bool ok = true;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (!ok) {
        struct timespec zero {};
        while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
    if (!ok) {
        failed_ = true;
        close();
    }
    return ok;
}

bool PrinterJob::close()
{
    bool ok = !failed_;
    if (fd_ >= 0) {
        if (::close(fd_) != 0)
            ok = false;
        fd_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ok = false;
        child_ = -1;
    }
    return ok;
}
