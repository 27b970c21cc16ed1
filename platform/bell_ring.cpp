/*
 * Holds one process-wide sink in an atomic; bell_ring loads it once, so test and call use the same
 * pointer.
 */
#include "platform/bell_ring.h"

#include <atomic>
#include <unistd.h>

namespace {
std::atomic<BellSink> bell_sink{nullptr};
}

void bell_set_sink(BellSink sink)
{
    bell_sink = sink;
}

void bell_ring()
{
    if (BellSink sink = bell_sink.load()) {
        sink();
        return;
    }
    if (isatty(2)) {
        ssize_t ignored = write(2, "\a", 1);
        (void)ignored;
    }
}
