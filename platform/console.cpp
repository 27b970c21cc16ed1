#include "platform/console_write.h"

#include "platform/console_transcript.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

// Console output: where the lines go while the screen runs (the sink) and the transcript
// of what was written, kept so that start-up lines can be left on the terminal at exit.
namespace {

struct ConsoleTranscript {
    std::mutex mutex;
    std::string text;
};

std::atomic<ConsoleSink>& console_sink()
{
    static std::atomic<ConsoleSink> sink{nullptr};
    return sink;
}

ConsoleTranscript& console_transcript_state()
{
    // Never destroyed: threads still running while the process ends may write to it.
    static ConsoleTranscript& state = *new ConsoleTranscript();
    return state;
}

}  // namespace

void console_set_sink(ConsoleSink sink)
{
    console_sink() = sink;
}

void console_write(const char* text, size_t length)
{
    if (ConsoleSink sink = console_sink().load()) {
        sink(text, length);
        console_transcript_add(text, length);
        return;
    }
    fwrite(text, 1, length, stdout);
    fflush(stdout);
}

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

void console_transcript_clear()
{
    ConsoleTranscript& t = console_transcript_state();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.text.clear();
}

std::string console_transcript_take()
{
    ConsoleTranscript& t = console_transcript_state();
    std::lock_guard<std::mutex> lock(t.mutex);
    return std::exchange(t.text, std::string());
}
