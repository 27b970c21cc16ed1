/*
 * Stores the sink atomically; null sends later console output to standard output.
 */
#include "platform/console_sink.h"

void console_set_sink(ConsoleSink sink)
{
    console_sink() = sink;
}
