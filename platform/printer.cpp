#include "platform/printer.h"

#include "platform/command_words.h"
#include "platform/env_get.h"
#include "platform/spawn_child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string printer_setting()
{
    std::optional<std::string> value = env_get("PENMPRN");
    return value && !value->empty() ? *value : std::string("lpr");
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
    std::vector<std::string> words = command_words(target);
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
    std::vector<std::string> words = command_words(target);
    if (words.empty() || !program_on_path(words[0]))
        return false;

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return false;
    // The spooler's own chatter would land on the full screen.
    const pid_t pid = spawn_child(words, {.quiet = true, .stdin_fd = pipe_fds[0]});
    ::close(pipe_fds[0]);
    if (pid < 0) {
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
        if (wait_child(child_) != 0)
            ok = false;
        child_ = -1;
    }
    return ok;
}
