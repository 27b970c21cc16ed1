/*
 * Empties the transcript under its lock, so it cannot cut into an append.
 */
#include "platform/console_transcript.h"
#include "platform/console_transcript_state.h"

void console_transcript_clear()
{
    ConsoleTranscript& t = console_transcript_state();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.text.clear();
}
