#pragma once
// TCP connections for the programs that serve the board over the network: a listening
// socket on a host and port, the connections it accepts, and the client side that the
// tests and benchmarks use. Every wait is bounded by a time-out in milliseconds; a write
// to a peer that has gone never raises SIGPIPE.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Socket {
public:
    // What read_some returns when nothing arrived within the time-out.
    static constexpr int64_t timed_out = -2;

    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool is_open() const { return fd_ >= 0; }
    void close();

    // Waits up to timeout_ms for data and reads what is there, at most count bytes: the
    // bytes read, 0 when the peer closed its side, -1 on an error, timed_out.
    int64_t read_some(void* buffer, size_t count, int timeout_ms);
    // Writes all of data; each wait for the peer to take more lasts at most timeout_ms.
    // False when the peer is gone or took nothing for that long.
    bool write_all(std::string_view data, int timeout_ms);
    // Ends the sending side: the peer reads the end of the stream.
    void shutdown_write();

    // On a listening socket: waits up to timeout_ms for a connection; the connection, or
    // a closed socket when none came.
    Socket accept(int timeout_ms);
    // The local port (of a socket bound to port 0, the one the system chose).
    uint16_t local_port() const;
    // The peer's address as text ("127.0.0.1"), empty when unknown.
    std::string peer_name() const;

private:
    int fd_ = -1;
};

// Listens on host (a name or a numeric address) and port (0: a free one): the first
// address of host that can be bound, with SO_REUSEADDR. 0, or an errno value (error
// receives its text).
int socket_listen(const std::string& host, uint16_t port, Socket& out, std::string& error);

// Connects to host and port: 0 or an errno value.
int socket_connect(const std::string& host, uint16_t port, Socket& out);

// Two connected stream sockets, for talking to a server's session within one process.
int socket_pair(Socket& a, Socket& b);

// True when every address host resolves to is a loopback address (127.0.0.0/8, ::1).
// False for a name that does not resolve.
bool socket_host_is_loopback(const std::string& host);
