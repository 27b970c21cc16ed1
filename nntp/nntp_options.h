#pragma once
// The settings of one pmnntp run, from its command line.
#include <cstddef>
#include <cstdint>
#include <string>

struct NntpOptions {
    std::string host = "127.0.0.1";  // --listen HOST:PORT
    uint16_t port = 1119;
    bool netmail = false;            // --netmail: netmail and Private areas too
    unsigned max_clients = 8;        // --max-clients
    unsigned idle_seconds = 600;     // --idle-timeout: a client silent this long is let go
    size_t max_article = 256 * 1024; // --max-article: the longest article POST takes, in bytes
};

// Every command line a client sends, CRLF included, is at most this long.
inline constexpr size_t nntp_line_max = 512;

// The program and version the server names in its greeting and CAPABILITIES.
inline constexpr const char* pmnntp_version = "pmnntp (Penmark) 1.20";
