#pragma once
// The lines a client sends, read from its connection through a buffer. Reading waits in
// short slices, so that the end of the server is noticed at once, and gives up when the
// client has sent nothing for the idle time.
#include "platform/socket.h"

#include <atomic>
#include <cstddef>
#include <string>

class ClientInput {
public:
    enum class Got {
        line,      // a line, without its CR LF (a lone LF ends a line too)
        too_long,  // a line longer than asked for, read and dropped up to its end
        closed,    // the client closed the connection, or it failed
        idle,      // nothing came for the idle time
        stopped,   // the server is ending
    };

    ClientInput(Socket& socket, const std::atomic<bool>& stop, unsigned idle_seconds)
        : socket_(socket), stop_(stop), idle_ms_(static_cast<uint64_t>(idle_seconds) * 1000)
    {
    }

    // The next line of at most max bytes (its CR LF not counted). A line that runs on
    // past drop_limit bytes without ending closes the connection.
    Got next_line(std::string& line, size_t max, size_t drop_limit = 64 * 1024);

private:
    // Reads more into the buffer; Got::line when something came.
    Got fill();

    Socket& socket_;
    const std::atomic<bool>& stop_;
    uint64_t idle_ms_;
    std::string buffer_;
    size_t start_ = 0;  // where the unread part of buffer_ begins
};
