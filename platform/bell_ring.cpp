/*
 * Sends each bell through one atomic pointer, so the sink can be replaced while another thread
 * rings.
 */
#include "platform/bell_ring.h"

#include <atomic>
#include <unistd.h>

namespace {

void bell_to_stderr()
{
    // Keeps the bell byte out of redirected error output.
    if (isatty(2)) {
        ssize_t ignored = write(2, "\a", 1);
        (void)ignored;
    }
}

std::atomic<BellSink> bell_sink{bell_to_stderr};

}  // namespace

void bell_set_sink(BellSink sink)
{
    bell_sink = sink ? sink : bell_to_stderr;
}

void bell_ring()
{
    bell_sink.load()();
}
