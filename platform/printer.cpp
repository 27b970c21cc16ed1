/*
 * Sends print jobs either to a file or device opened for appending, or through a pipe to a child
 * command, as the PENMPRN setting says when the job opens. printer_ready and PrinterJob::open sort
 * the setting with the same helpers, so both classify a target alike. Either way an open job holds
 * one descriptor in fd_, which write fills and close releases; child_ is above 0 just for a
 * command. Failures go as text into one store shared by the threads; a later failure replaces the
 * text, a success leaves it.
 */
#include "platform/printer.h"

#include "platform/command_words.h"
#include "platform/env_get.h"
#include "platform/spawn_child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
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

// The last failure, shared by the print jobs of every thread.
struct Failure {
    std::mutex lock;
    std::string text;
};

Failure& failure()
{
    static Failure f;
    return f;
}

void record_failure(const std::string& text)
{
    Failure& f = failure();
    const std::lock_guard<std::mutex> guard(f.lock);
    f.text = text;
}

// How the messages name the printer: the setting, or the default when there is none.
std::string command_label(const std::string& program)
{
    const std::optional<std::string> value = env_get("PENMPRN");
    if (!value || value->empty())
        return program + " (PENMPRN is not set)";
    return "PENMPRN command " + program;
}

// strerror's text, safe from any thread.
std::string error_text(int error)
{
    char buffer[128];
    return strerror_r(error, buffer, sizeof buffer);
}

void record_file_failure(const std::string& target, int error)
{
    record_failure("PENMPRN file " + target + ": " + error_text(error));
}

// A target with a "/" and no blank that is not a program to run is a file or a device,
// whether it exists yet or not.
bool is_file_target(const std::string& target)
{
    if (target.find('/') == std::string::npos || target.find(' ') != std::string::npos)
        return false;
    struct stat st {};
    // A name that stat cannot reach counts as a file, so a new /srv/prn/out goes to the file
    // branch; an existing regular file with any execute bit set is a command.
    if (::stat(target.c_str(), &st) != 0)
        return true;
    return !(S_ISREG(st.st_mode) && (st.st_mode & 0111));
}

// The directory a file target would be made in.
std::string parent_directory(const std::string& target)
{
    const size_t slash = target.rfind('/');
    // /out gives / and /srv/prn/out gives /srv/prn; is_file_target has already made sure of a
    // slash.
    return slash == 0 ? std::string("/") : target.substr(0, slash);
}

bool file_target_ready(const std::string& target)
{
    if (::access(target.c_str(), F_OK) == 0) {
        if (::access(target.c_str(), W_OK) == 0)
            return true;
        record_file_failure(target, errno);
        return false;
    }
    // Saved because the access call on the directory overwrites errno: an absent file is reported
    // with the directory's error, anything else with the file's own.
    const int missing = errno;
    if (missing == ENOENT && ::access(parent_directory(target).c_str(), W_OK | X_OK) == 0)
        return true;
    record_file_failure(target, missing == ENOENT ? errno : missing);
    return false;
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
        // An empty entry means the current directory: /bin::/usr/bin tries /bin, then ., then
        // /usr/bin, and an unset PATH tries . once.
        if (dir.empty())
            dir = ".";
        if (::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool command_found(const std::vector<std::string>& words, const std::string& target)
{
    if (!words.empty() && program_on_path(words[0]))
        return true;
    record_failure(command_label(words.empty() ? target : words[0]) + ": not found on PATH");
    return false;
}

} // namespace

bool printer_ready()
{
    const std::string target = printer_setting();
    if (is_file_target(target))
        return file_target_ready(target);
    return command_found(command_words(target), target);
}

std::string printer_failure()
{
    Failure& f = failure();
    const std::lock_guard<std::mutex> guard(f.lock);
    return f.text;
}

bool PrinterJob::open()
{
    // An earlier job is finished first, while failed_ still belongs to it; the flag is cleared for
    // the new job after that.
    close();
    failed_ = false;
    const std::string target = printer_setting();
    if (is_file_target(target)) {
        target_ = "PENMPRN file " + target;
        fd_ = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ < 0)
            record_file_failure(target, errno);
        return fd_ >= 0;
    }
    const std::vector<std::string> words = command_words(target);
    if (!command_found(words, target))
        return false;
    target_ = command_label(words[0]);

    int pipe_fds[2];
    // Close-on-exec keeps the write end out of the started program, which would otherwise hold its
    // own input open and never see its end.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        record_failure(target_ + ": " + error_text(errno));
        return false;
    }
    // The spooler's own chatter would land on the full screen.
    const pid_t pid = spawn_child(words, {.quiet = true, .stdin_fd = pipe_fds[0]});
    ::close(pipe_fds[0]);
    if (pid < 0) {
        ::close(pipe_fds[1]);
        record_failure(target_ + ": cannot be started");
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
    int error = 0;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 is treated as an I/O error, so that the loop cannot spin without progress.
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (!ok) {
        struct timespec zero {};
        // Runs before the old mask returns, since a SIGPIPE still pending could be delivered then;
        // the zero timeout ends the loop once none is left.
        while (sigtimedwait(&pipe_set, nullptr, &zero) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
    // The message is built before close() resets child_, and failed_ is set first so that close()
    // returns false without replacing that message.
    if (!ok) {
        record_failure(target_ + (child_ > 0 ? ": stopped taking the print job" : ": " + error_text(error)));
        failed_ = true;
        close();
    }
    return ok;
}

bool PrinterJob::close()
{
    bool ok = !failed_;
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && ok) {
            record_failure(target_ + ": " + error_text(errno));
            ok = false;
        }
        fd_ = -1;
    }
    // The descriptor is closed before this wait: a command that reads to the end of its input
    // would never finish while the pipe stayed open.
    if (child_ > 0) {
        const int status = wait_child(child_);
        if (status != 0) {
            if (ok)
                record_failure(target_ + " ended with status " + std::to_string(status));
            ok = false;
        }
        child_ = -1;
    }
    return ok;
}
