#pragma once
// Helpers the steps of writing a message share.
#include "base/msg_header.h"
#include "core/area_record.h"
#include "writer/replies.h"

#include <array>
#include <optional>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

template <size_t N>
void set_field(std::array<char, N>& field, std::string_view text)
{
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), N - 1));
}

template <size_t N>
std::string field_string(const std::array<char, N>& field)
{
    return std::string(field.data(), strnlen(field.data(), N));
}

inline uint32_t area_attributes() { return current_area_rec ? current_area_rec->attributes : 0; }
inline bool area_is_net() { return (area_attributes() & (area_net | area_alternate)) != 0; }
inline bool area_is_echo() { return (area_attributes() & (area_echo | area_alt_echo)) != 0; }

// A configured command, split into words with its quoting honoured (command_words), with
// the file name as one more word; run with the terminal handed over. The child's status, -1 when it
// could not be started.
int run_with_file(const std::string& command, const std::string& file_name);

struct Window;

// The state of one compose_message call.
struct ComposeState {
    std::string name;  // the text file
    bool encrypt = false;
    bool rotate = false;
    bool template_run = false;
    bool aborted = false;
    bool internal_saved = false;  // the internal editor was left with its text saved
    std::vector<CarbonCopy> carbons;  // at most max_carbons
    std::optional<BombTarget> bomb;   // a bomb run: one copy per node of the net
    Window* carbon_window = nullptr;  // " Carbons ", once a carbon has been added
};

// Closes the " Carbons " window of the pre-save menu.
void close_carbon_window(ComposeState& state);

// Stage 1: the editor writes the text into state.name; sets aborted when it left less
// than 3 bytes.
void compose_edit(ComposeState& state);
// Stage 2: the pre-save menu; true when the message is to be saved, false to abandon it.
bool presave_menu(ComposeState& state);
// Stage 3: stores the message (or reports why it did not and keeps the text).
void save_message(ComposeState& state);

// The area limit after a save: marks the oldest unkept messages Deleted while more
// messages than limit are undeleted. Never touches a message marked Keep. False when a
// header could not be locked, read or written; it stops there.
class File;
bool apply_area_limit(File& kdata, uint16_t limit);
