#include "uucode/b7d.h"

bool check_sequence(SequenceState& state, char sequence, bool debug, std::FILE* msg)
{
    if (!state.check)
        return true;
    // Text without sequence letters, or made by an encoder that repeats one letter, switches
    // the check off on its first or second data line.
    if (state.first_line) {
        state.first_line = false;
        state.second_line = true;
        if (sequence != 'z') {
            state.check = false;
            if (debug)
                std::fputs("No sequence check (1).\n", msg);
            return true;
        }
        if (debug)
            std::fputs("Sequence check on (1).\n", msg);
    } else if (state.second_line) {
        state.second_line = false;
        if (sequence == 'z') {
            state.check = false;
            if (debug)
                std::fputs("Sequence check turned off (2).\n", msg);
            return true;
        }
        if (debug)
            std::fputs("Sequence check on (2).\n", msg);
    }
    if (sequence != state.expected)
        return false;
    state.expected = state.expected == 'a' ? 'z' : static_cast<char>(state.expected - 1);
    return true;
}
