#pragma once
// The reader's keys. One row per key (or run of keys) says whether the key stays on the
// message or leaves it, what is done while the message is on the screen and what the
// reader loop does once it has been left. Keys of new commands are added as rows.
#include "reader/msg_view.h"
#include "reader/reader_state.h"

enum class KeyMove { stays, leaves };

struct ReaderKey {
    int first, last;  // the key codes of the row
    KeyMove move;
    // Run while the message is shown. A key that stays returns command_stay or
    // command_reprepare; one that leaves returns the key to leave with. Empty: nothing.
    int (*on_message)(MsgView& view, int key, int& next_key);
    // Run by the reader loop after the message was left; false ends reading. Empty: the
    // reader is positioned already.
    bool (*in_loop)(ReaderRun& run, int key);
};

// The row of key, or nullptr for a key the reader does not know.
const ReaderKey* reader_key_find(int key);
