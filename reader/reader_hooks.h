#pragma once
// The commands of the reader that the writing subsystem carries out. The program fills
// them in at start-up; a command left empty is refused with the error sound.
#include "reader/reader_state.h"

struct ReaderHooks {
    // The message header editor in a mode of its own; returns the key that ended it.
    int (*header_editor)(int mode) = nullptr;
    // A new message in the current area; with import its text comes from a file.
    void (*write_new)(bool import) = nullptr;
    // A reply to the message on screen; with net a netmail reply to an echomail message.
    void (*write_reply)(bool net) = nullptr;
    // The text of the message on screen edited and saved again.
    void (*edit_text)() = nullptr;
    // The " Default Origin " dialog.
    void (*origin_dialog)() = nullptr;
};

extern ReaderHooks reader_hooks;

// F7 (the header editor on the message on screen, which may page to other messages and
// areas) and, with attributes_only, E and Ctrl-F7 (its attribute screen alone). False
// when reading ends.
bool reader_header_edit(ReaderRun& run, bool attributes_only);

// W, F4, Alt-W, R, F5, Ctrl-R and F3: the writing commands. False when reading ends.
bool reader_write(ReaderRun& run, int key);
// Alt-O.
void reader_origin_dialog();
