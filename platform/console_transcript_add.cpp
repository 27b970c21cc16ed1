#include "platform/console_transcript.h"
#include "platform/console_transcript_state.h"

void console_transcript_add(const char* text, size_t length)
{
    // A screenful is all the terminal could have shown.
    constexpr size_t keep = 16 * 1024;
    ConsoleTranscript& t = console_transcript_state();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.text.append(text, length);
    if (t.text.size() > keep)
        t.text.erase(0, t.text.size() - keep);
}
