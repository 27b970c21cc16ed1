/*
 * Accepts connections on the calling thread and runs each accepted one as a Session on its own
 * thread. The client list is touched by the accepting thread alone; a session reports its end
 * through the shared done flag. The joins after the loop keep options and stop, which the threads
 * use by reference, valid until the last session is over.
 */
#include "nntp/server.h"

#include "nntp/session.h"
#include "platform/thread_start.h"

#include <list>
#include <memory>
#include <thread>

namespace {

struct Client {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// Joins the threads of the sessions that have ended.
void reap(std::list<Client>& clients)
{
    for (auto it = clients.begin(); it != clients.end();) {
        if (*it->done) {
            it->thread.join();
            it = clients.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void nntp_serve(Socket& listener, const NntpOptions& options, const std::atomic<bool>& stop)
{
    std::list<Client> clients;
    while (!stop) {
        Socket connection = listener.accept(200);
        // Reaping before the limit is checked frees the places of ended sessions for this very
        // connection.
        reap(clients);
        if (!connection.is_open())
            continue;
        if (clients.size() >= options.max_clients) {
            connection.write_all("400 Too many connections, try again later\r\n", 1000);
            continue;
        }
        auto socket = std::make_shared<Socket>(std::move(connection));
        auto done = std::make_shared<std::atomic<bool>>(false);
        Client c;
        c.done = done;
        c.thread = thread_start(
            [socket, done, &options, &stop] {
                Session session(*socket, options, stop);
                session.run();
                socket->close();
                *done = true;
            },
            ThreadPriority::normal);
        clients.push_back(std::move(c));
    }
    for (Client& c : clients)
        c.thread.join();
}
