/*
 * Gathers replies in out_ and writes them to the socket in batches. After the greeting, run passes
 * each input line to session_command and flushes once the command is done; the reply and text
 * methods all add their output through pending. A failed write sets failed_ and ended_, so the
 * loop stops and later output is dropped.
 */
#include "nntp/session.h"

#include <algorithm>

namespace {

// Pending output goes out once it reaches this size, so that a long listing never
// waits in memory whole.
constexpr size_t flush_at = 64 * 1024;

}  // namespace

Session::Session(Socket& socket, const NntpOptions& options, const std::atomic<bool>& stop)
    : socket_(socket), options_(options), input_(socket, stop, options.idle_seconds)
{
}

void Session::pending(std::string_view text)
{
    out_ += text;
    if (out_.size() >= flush_at)
        flush();
}

bool Session::flush()
{
    if (!failed_ && !out_.empty()) {
        // The product is 64 bits wide and is capped to fit an int: 3000000 seconds would give
        // 3000000000 and becomes 2147483647.
        const int timeout = static_cast<int>(std::min<uint64_t>(options_.idle_seconds * 1000ull, 0x7fffffff));
        failed_ = !socket_.write_all(out_, timeout);
        if (failed_)
            ended_ = true;
    }
    // Cleared after a failure too, so out_ cannot grow while a command goes on sending.
    out_.clear();
    return !failed_;
}

void Session::reply(int code, std::string_view text)
{
    std::string line = std::to_string(code);
    line += ' ';
    line += text;
    line += "\r\n";
    pending(line);
}

void Session::send_line(std::string_view line)
{
    // The doubled dot keeps a text line "." from being taken for the end of the block.
    if (!line.empty() && line[0] == '.')
        out_ += '.';
    out_ += line;
    pending("\r\n");
}

void Session::send_text(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find("\r\n", i);
        end = end == std::string_view::npos ? text.size() : end;
        send_line(text.substr(i, end - i));
        // For a last line without CR LF this steps past the size, which ends the loop.
        i = end + 2;
    }
}

void Session::end_block()
{
    pending(".\r\n");
}

void Session::run()
{
    reply(200, std::string(pmnntp_version) + " ready, posting allowed");
    flush();
    std::string line;
    while (!ended_) {
        switch (input_.next_line(line, nntp_line_max - 2)) {
        case ClientInput::Got::line:
            session_command(*this, line);
            break;
        case ClientInput::Got::too_long:
            reply(501, "Command line too long");
            break;
        case ClientInput::Got::idle:
            reply(400, "Idle too long, closing connection");
            ended_ = true;
            break;
        case ClientInput::Got::stopped:
            reply(400, "Server shutting down");
            ended_ = true;
            break;
        case ClientInput::Got::closed:
            return;
        }
        flush();
    }
}
