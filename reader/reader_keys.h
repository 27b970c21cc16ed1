#pragma once
// The reader's keys. One row per command names its keys, says whether a key stays on the
// message or leaves it, what is done while the message is on the screen and what the
// reader loop does once it has been left. The same row gives the line of the reader's help
// topic and the item of the "/" menus, so a new command is one row.
#include "reader/msg_view.h"
#include "reader/reader_state.h"

#include <cstdint>
#include <span>

enum class KeyMove { stays, leaves };

// A run of key codes, first to last.
struct KeyRun {
    int first = 0, last = -1;  // an empty run by default
    constexpr KeyRun() = default;
    constexpr KeyRun(int key) : first(key), last(key) {}
    constexpr KeyRun(int first_key, int last_key) : first(first_key), last(last_key) {}
};

// The "/" menus a command is an item of (a set of these bits).
enum ReaderMenu : uint8_t {
    in_no_menu = 0,
    in_msgs = 1,
    in_areas = 2,
    in_post = 4,
    in_misc = 8,
    in_save_pos = 16,     // one item "Pos n" per key of the row, in key order
    in_restore_pos = 32,  // the same
};

struct ReaderKey {
    KeyRun keys[3];      // the key codes of the command
    const char* names;   // the keys as the help topic names them; null for a menu item
                         // that no key gives (its code is above 255)
    const char* help;    // what the command does, as the help topic says it
    uint8_t menus;       // the menus that show it
    const char* label;   // its item there, which gives the row's first key
    KeyMove move;
    // Run while the message is shown. A key that stays returns command_stay or
    // command_reprepare; one that leaves returns the key to leave with. Empty: nothing.
    int (*on_message)(MsgView& view, int key, int& next_key);
    // Run by the reader loop after the message was left; false ends reading. Empty: the
    // reader is positioned already.
    bool (*in_loop)(ReaderRun& run, int key);
};

// Every row, in the order of the help topic and the menus.
std::span<const ReaderKey> reader_key_table();
// The row of key, or nullptr for a key the reader does not know.
const ReaderKey* reader_key_find(int key);
