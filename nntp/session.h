#pragma once
// One client's conversation with the server: the greeting, then its commands one line at
// a time until QUIT, the end of the connection, the idle time-out or the end of the
// server. The session holds the group and article the client has selected.
#include "nntp/client_input.h"
#include "nntp/command.h"
#include "nntp/groups.h"
#include "nntp/nntp_options.h"
#include "platform/socket.h"

#include <atomic>
#include <string>
#include <string_view>

class Session {
public:
    Session(Socket& socket, const NntpOptions& options, const std::atomic<bool>& stop);

    // Runs the conversation to its end.
    void run();

    // A one-line response: the code and its text.
    void reply(int code, std::string_view text);
    // One line of a multi-line response, dot-stuffed, with its CR LF.
    void send_line(std::string_view line);
    // Lines that each end in CR LF, dot-stuffed.
    void send_text(std::string_view text);
    // The "." that ends a multi-line response.
    void end_block();
    // Sends what is pending; false once the client cannot be written to.
    bool flush();

    ClientInput& input() { return input_; }
    const NntpOptions& options() const { return options_; }
    void end() { ended_ = true; }

    const NntpGroup* group = nullptr;  // selected by GROUP or LISTGROUP
    uint32_t article = 0;              // the current article number, 0 for none

private:
    void pending(std::string_view text);

    Socket& socket_;
    const NntpOptions& options_;
    ClientInput input_;
    std::string out_;
    bool ended_ = false;
    bool failed_ = false;
};

// Runs one command line of a session (the dispatch of the command table).
void session_command(Session& session, std::string_view line);
