#pragma once
// Reader commands whose work lives above the reader: the writer's header editor and the
// maintenance tools. The program fills these in at start-up; an entry left as it is, or
// reset with ReaderHooks(), is a command that is not there: it sounds the invalid-key beep
// (a message left without the writer asks for no receipt).
#include "reader/reader_state.h"

// What an entry does while nothing above the reader has filled it in.
namespace reader_hook_default {
int header_editor(int mode);
void command();
int custom_menu();
void write(bool flag);
void no_receipt();
}  // namespace reader_hook_default

struct ReaderHooks {
    // The message header editor in a mode of its own; returns the key that ended it.
    int (*header_editor)(int mode) = reader_hook_default::header_editor;
    // Ctrl-K: the kill-junk dialog, which starts its worker and returns.
    void (*kill_junk)() = reader_hook_default::command;
    // " Breakdown Echo ": the breakdown dialog for the current area.
    void (*breakdown)() = reader_hook_default::command;
    // Backslash: the custom menu; the key code of the chosen entry, or 0.
    int (*custom_menu)() = reader_hook_default::custom_menu;
    // A new message in the current area; with import its text comes from a file.
    void (*write_new)(bool import) = reader_hook_default::write;
    // A reply to the message on screen; with net a netmail reply to an echomail message.
    void (*write_reply)(bool net) = reader_hook_default::write;
    // The text of the message on screen edited and saved again.
    void (*edit_text)() = reader_hook_default::command;
    // The " Default Origin " dialog.
    void (*origin_dialog)() = reader_hook_default::command;
    // Leaving a message that asks for a return receipt: the question and the receipt.
    void (*return_receipt)() = reader_hook_default::no_receipt;
    // F10: Move/Forward/CC.
    void (*move_forward)() = reader_hook_default::command;
};

extern ReaderHooks reader_hooks;

// The reader's ends of the commands above.
// F7 (the header editor on the message on screen, which may page to other messages and
// areas) and, with attributes_only, E and Ctrl-F7 (its attribute screen alone). False
// when reading ends.
bool reader_header_edit(ReaderRun& run, bool attributes_only);
// Ctrl-K: kill junk, then the area is counted again; false when it is empty now.
bool reader_kill_junk(ReaderRun& run);
// Alt-N: the nodelist scanner, or " No nodelist available. " without a nodelist.
void reader_nodelist_review();

// W, F4, Alt-W, R, F5, Ctrl-R and F3: the writing commands. False when reading ends.
bool reader_write(ReaderRun& run, int key);
// Alt-O.
void reader_origin_dialog();
// F10.
bool reader_move_forward(ReaderRun& run, int key);
