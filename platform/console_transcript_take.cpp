/*
 * Hands over the transcript and empties it under one lock, so no text added meanwhile is lost.
 */
#include "platform/console_transcript.h"
#include "platform/console_transcript_state.h"

#include <utility>

std::string console_transcript_take()
{
    ConsoleTranscript& t = console_transcript_state();
    std::lock_guard<std::mutex> lock(t.mutex);
    return std::exchange(t.text, std::string());
}
