/*
 * Sends text to the sink and then records it, or without a sink writes it to standard output
 * unrecorded.
 */
#include "platform/console_sink.h"
#include "platform/console_transcript.h"

#include <cstdio>

void console_write(const char* text, size_t length)
{
    // Loaded once, so a sink reset by another thread cannot turn null between the test and the
    // call.
    if (ConsoleSink sink = console_sink().load()) {
        sink(text, length);
        console_transcript_add(text, length);
        return;
    }
    fwrite(text, 1, length, stdout);
    fflush(stdout);
}
