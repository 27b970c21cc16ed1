/*
 * Pairs the transcript text with the mutex to hold while touching it.
 */
#pragma once
#include <mutex>
#include <string>

struct ConsoleTranscript {
    std::mutex mutex;
    std::string text;
};

ConsoleTranscript& console_transcript_state();
