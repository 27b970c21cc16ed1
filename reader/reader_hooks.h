#pragma once
// The commands of the reader that the writing subsystem carries out. The program fills
// them in at start-up; a command left empty is refused with the error sound.
#include "reader/reader_state.h"

struct ReaderHooks {
    // The message header editor in a mode of its own; returns the key that ended it.
    int (*header_editor)(int mode) = nullptr;
};

extern ReaderHooks reader_hooks;

// F7 (the header editor on the message on screen, which may page to other messages and
// areas) and, with attributes_only, E and Ctrl-F7 (its attribute screen alone). False
// when reading ends.
bool reader_header_edit(ReaderRun& run, bool attributes_only);
