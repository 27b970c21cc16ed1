/*
 * Wraps stream sockets in a move-only owner of one descriptor and reports failures as return
 * values. Listening and connecting both resolve the host first, then try its addresses in order
 * until one works, and hand the open descriptor to the caller's Socket. Reading and accepting poll
 * before they touch the socket, whereas writing tries first and polls only when the send buffer is
 * full.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits for the events on fd: 1 when they came, 0 after timeout_ms, -1 on an error.
// A signal that interrupts the wait does not end it early.
int wait_for(int fd, short events, int timeout_ms)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeout_ms);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n;
        // An error or hang-up also counts as ready; the recv, send or accept that follows then
        // reports what happened.
        return 1;
    }
}

// Owns the list from getaddrinfo, so each early return in the functions below frees it.
struct AddrInfo {
    addrinfo* list = nullptr;
    ~AddrInfo()
    {
        if (list)
            ::freeaddrinfo(list);
    }
};

int resolve(const std::string& host, uint16_t port, bool passive, AddrInfo& out, std::string* error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With a null host, AI_PASSIVE yields the wildcard address for listening; without the flag the
    // result is the loopback address.
    hints.ai_flags = passive ? AI_PASSIVE : 0;
    const std::string service = std::to_string(port);
    const int rc = ::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &out.list);
    if (rc != 0) {
        if (error)
            *error = ::gai_strerror(rc);
        // Resolver codes are not errno values. Only EAI_SYSTEM leaves its cause in errno; the
        // others are folded into EADDRNOTAVAIL, so callers see one kind of error number.
        return rc == EAI_SYSTEM ? errno : EADDRNOTAVAIL;
    }
    return 0;
}

bool is_loopback(const sockaddr* a)
{
    if (a->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(a);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (a->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr))
            return true;
        // ::ffff:127.x.y.z
        return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

}  // namespace

Socket::~Socket()
{
    close();
}

Socket::Socket(Socket&& other) noexcept : fd_(other.fd_)
{
    // The source gives up the descriptor; otherwise its destructor would close the one now held
    // here.
    other.fd_ = -1;
}

Socket& Socket::operator=(Socket&& other) noexcept
{
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void Socket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Marking it closed makes a second call harmless, which the destructor relies on after an
    // explicit close.
    fd_ = -1;
}

int64_t Socket::read_some(void* buffer, size_t count, int timeout_ms)
{
    if (fd_ < 0)
        return -1;
    const int ready = wait_for(fd_, POLLIN, timeout_ms);
    if (ready == 0)
        return timed_out;
    if (ready < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, count, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Readiness is only a hint: on a non-blocking descriptor recv may still find nothing, and
        // that is reported as a time-out, not an error.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return timed_out;
        return n;
    }
}

bool Socket::write_all(std::string_view data, int timeout_ms)
{
    if (fd_ < 0)
        return false;
    while (!data.empty()) {
        // MSG_DONTWAIT makes a full buffer return EAGAIN at once, so that waiting happens in
        // wait_for under the time-out. MSG_NOSIGNAL turns SIGPIPE into an EPIPE error.
        const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            // A send may take only part: if 600 of 1000 bytes go out, the loop continues with the
            // last 400. After a false return the peer may therefore hold a beginning of the data.
            data.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (wait_for(fd_, POLLOUT, timeout_ms) != 1)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

void Socket::shutdown_write()
{
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_WR);
}

Socket Socket::accept(int timeout_ms)
{
    if (fd_ < 0 || wait_for(fd_, POLLIN, timeout_ms) != 1)
        return Socket();
    // Close-on-exec is not inherited from the listening socket and must be asked for here, or
    // child programs would keep the connection open.
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return Socket();
    // Small writes go out at once instead of being held back to be joined with later ones.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return Socket(fd);
}

uint16_t Socket::local_port() const
{
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 0;
    if (a.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
    if (a.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    return 0;
}

std::string Socket::peer_name() const
{
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return {};
    // Stays empty for other address families, such as the Unix sockets of socket_pair.
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&a)->sin_addr, text, sizeof text);
    else if (a.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr, text, sizeof text);
    return text;
}

int socket_listen(const std::string& host, uint16_t port, Socket& out, std::string& error)
{
    AddrInfo ai;
    if (int err = resolve(host, port, true, ai, &error))
        return err;
    // Holds the failure of the latest address tried, so when all fail the caller gets the last
    // reason.
    int last = EADDRNOTAVAIL;
    for (addrinfo* a = ai.list; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            last = errno;
            continue;
        }
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Up to 16 is the requested backlog of connections not yet accepted.
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 16) == 0) {
            out = Socket(fd);
            return 0;
        }
        last = errno;
        ::close(fd);
    }
    error = std::strerror(last);
    return last;
}

int socket_connect(const std::string& host, uint16_t port, Socket& out)
{
    AddrInfo ai;
    if (int err = resolve(host, port, false, ai, nullptr))
        return err;
    int last = ECONNREFUSED;
    for (addrinfo* a = ai.list; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            last = errno;
            continue;
        }
        int rc;
        do
            rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        while (rc != 0 && errno == EINTR);
        if (rc == 0) {
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            out = Socket(fd);
            return 0;
        }
        last = errno;
        ::close(fd);
    }
    return last;
}

int socket_pair(Socket& a, Socket& b)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return errno;
    // Move assignment closes whatever a and b held before.
    a = Socket(fds[0]);
    b = Socket(fds[1]);
    return 0;
}

bool socket_host_is_loopback(const std::string& host)
{
    AddrInfo ai;
    // An empty host is refused before resolving, since a null name would resolve to loopback here
    // and give true.
    if (host.empty() || resolve(host, 0, false, ai, nullptr) != 0 || !ai.list)
        return false;
    // One outside address is enough for false, because a connection might use that one.
    for (addrinfo* a = ai.list; a; a = a->ai_next)
        if (!is_loopback(a->ai_addr))
            return false;
    return true;
}
