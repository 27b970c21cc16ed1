/*
 * Holds the current console sink, null until one is set.
 */
#include "platform/console_sink.h"

std::atomic<ConsoleSink>& console_sink()
{
    static std::atomic<ConsoleSink> sink{nullptr};
    return sink;
}
