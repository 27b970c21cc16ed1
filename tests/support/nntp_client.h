#pragma once
// A newsreader's side of an NNTP connection, for the tests of the news server: commands
// and their responses, multi-line blocks with their dot-stuffing undone, and POST.
#include "platform/socket.h"

#include <string>
#include <vector>

struct NntpResponse {
    int code = 0;                    // 0 when no response came
    std::string line;                // the status line without its code
    std::vector<std::string> lines;  // a multi-line response's lines, unstuffed
    // The lines joined with "\n" (an article as text).
    std::string text() const;
};

class NntpClient {
public:
    explicit NntpClient(Socket socket) : socket_(std::move(socket)) {}

    // Connects to host and port; false when nothing listens there.
    bool connect(const std::string& host, uint16_t port);
    // The next line from the server (without CR LF); empty with ok false after timeout_ms
    // or when the connection is gone.
    std::string read_line(bool& ok, int timeout_ms = 20000);
    // The status line sent on connecting.
    NntpResponse greeting();
    // Sends a command and reads its response; the block too when the code says that one
    // follows (LISTGROUP's 211 included).
    NntpResponse ask(const std::string& command);
    // POST with the article (lines ending in "\n" or CR LF), dot-stuffed as it is sent;
    // the response that ends it (or the refusal of POST itself).
    NntpResponse post(const std::string& article);
    bool send_raw(const std::string& bytes);
    Socket& socket() { return socket_; }

private:
    NntpResponse status(bool block_follows_211);
    Socket socket_;
    std::string buffer_;
};
