#pragma once
// The index of the help file and the viewer's state, shared by the loader thread and the
// user-interface thread. The loader writes the topics first and sets loaded last; readers
// use the topics only once they have seen loaded set.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

struct HelpTopic {
    char key[9] = {};       // 8 characters, blank-padded, NUL-terminated; case counts
    uint16_t height = 3;    // frame, the text lines, the prompt line
    uint16_t width = 18;
    int64_t offset = 0;     // file position just after the key line
};

struct HelpState {
    std::string file_name;             // written inside the critical section
    std::atomic<bool> loaded{false};
    std::atomic<bool> loading{false};  // the loader is building the index
    int topic_count = 0;
    int selected = 0;
    bool topic_available = false;
    int x = 0, y = 0;                  // top-left corner of the help window
    // A help key named while the index was not ready yet: the help key looks it up once
    // the index is there, so a dialog opened before the loader ran still gets its topic.
    char pending[9] = {};
    uint8_t waits = 0;                 // half-second waits spent waiting for the loader
    std::array<HelpTopic, 200> topics;
};

HelpState& help_state();

// The one wait for a loader still at work: the first time only, at most five seconds, with
// a box saying so. True once the index is ready.
bool help_wait_for_loader();
// Selects the topic of the help key (its first eight characters) and the help window's
// corner; the index must be loaded. Clears the pending key.
void help_select_topic(int x, int y, const char* help_key);

// The help file's line length: read_line with this size gives lines of at most 79 characters.
inline constexpr int help_line_size = 80;
