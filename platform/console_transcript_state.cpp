#include "platform/console_transcript_state.h"

ConsoleTranscript& console_transcript_state()
{
    // Never destroyed: threads still running while the process ends may write to it.
    static ConsoleTranscript& state = *new ConsoleTranscript();
    return state;
}
