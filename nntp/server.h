#pragma once
// The server's listening loop: one thread per client, at most the configured number at
// once; a client beyond them is told so and let go.
#include "nntp/nntp_options.h"
#include "platform/socket.h"

#include <atomic>

// Serves the clients that connect to listener until stop is set, then waits for every
// session to end (each notices the stop within a fraction of a second).
void nntp_serve(Socket& listener, const NntpOptions& options, const std::atomic<bool>& stop);
