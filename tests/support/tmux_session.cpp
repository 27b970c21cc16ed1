/*
 * Drives a program in a terminal by running the tmux command line through popen, one shell command
 * per action. The constructor starts a detached session named pm on a socket of its own, and the
 * methods reach that session through tmux(), which adds the socket's name. The waiting methods
 * poll fresh captures of the pane with wait_until, so nothing about the screen is kept between
 * calls.
 */
#include "support/tmux_session.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace {

// Makes one shell word of the text. A single quote inside closes the quoting, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

} // namespace

bool TmuxSession::available()
{
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const std::string& command, int cols, int rows, const std::string& lang)
{
    // The process id keeps test programs running side by side apart, the counter the sessions
    // within one process.
    static std::atomic<int> counter{0};
    socket_ = "pm_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    std::ostringstream args;
    args << "-f /dev/null new-session -d -s pm -x " << cols << " -y " << rows << " "
         << quote("env LANG=" + lang + " LC_ALL=" + lang + " TERM=tmux-256color " + command);
    tmux(args.str());
    // Keeps the pane after its program ends, so the last screen can still be captured and
    // pane_dead can be asked for.
    tmux("set-option -t pm remain-on-exit on");
    started_ = tmux("has-session -t pm 2>/dev/null && echo yes").find("yes") != std::string::npos;
}

TmuxSession::~TmuxSession()
{
    tmux("kill-server 2>/dev/null");
}

std::string TmuxSession::tmux(const std::string& args)
{
    return run("tmux -L " + socket_ + " " + args);
}

void TmuxSession::send_keys(const std::string& keys)
{
    // The keys go unquoted, so that the shell splits "F1 Escape" into two key names.
    tmux("send-keys -t pm " + keys);
}

void TmuxSession::send_literal(const std::string& text)
{
    tmux("send-keys -t pm -l " + quote(text));
}

void TmuxSession::resize(int cols, int rows)
{
    tmux("resize-window -t pm -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::string TmuxSession::capture_text()
{
    return tmux("capture-pane -p -t pm");
}

std::string TmuxSession::capture_escapes()
{
    return tmux("capture-pane -p -e -t pm");
}

std::vector<std::string> TmuxSession::capture()
{
    std::vector<std::string> lines;
    std::istringstream in(capture_text());
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool TmuxSession::wait_for(const std::string& text, int timeout_ms)
{
    return wait_until([&] { return capture_text().find(text) != std::string::npos; }, timeout_ms);
}

bool TmuxSession::wait_gone(const std::string& text, int timeout_ms)
{
    return wait_until([&] { return capture_text().find(text) == std::string::npos; }, timeout_ms);
}

bool TmuxSession::wait_row(size_t row, const std::string& text, int timeout_ms)
{
    return wait_screen([&](const std::vector<std::string>& lines) {
        // A capture may have fewer rows than asked for; such a row counts as not yet matching.
        return row < lines.size() && lines[row].find(text) != std::string::npos;
    }, timeout_ms);
}

bool TmuxSession::wait_screen(const std::function<bool(const std::vector<std::string>&)>& test, int timeout_ms)
{
    return wait_until([&] { return test(capture()); }, timeout_ms);
}

bool TmuxSession::wait_ended(int timeout_ms)
{
    return wait_until([&] { return ended(); }, timeout_ms);
}

bool TmuxSession::ended()
{
    return tmux("display-message -p -t pm '#{pane_dead}'").find('1') != std::string::npos;
}
