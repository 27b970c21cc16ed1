#pragma once
// The toolkit-wide state of the user interface, and the start and end of its screen.
// ui/ knows nothing of the configuration: whoever starts the program fills in what the
// toolkit needs (monochrome, the user commands) and installs the hooks of the services
// that live above it (shell runner, macro expander, snapshot, help viewer).
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

struct Window;

namespace ui_hook_default {
// A user command as it is written.
std::string macro_expander(const std::string& text);
}  // namespace ui_hook_default

// A field the help loader thread sets while the user-interface thread reads it: every
// access is atomic, and the record stays copyable for a fresh start.
template <class T>
class SharedField {
public:
    SharedField(T value = T{}) : value_(value) {}
    SharedField(const SharedField& other) : value_(other.value_.load()) {}
    SharedField& operator=(const SharedField& other)
    {
        value_.store(other.value_.load());
        return *this;
    }
    SharedField& operator=(T value)
    {
        value_.store(value);
        return *this;
    }
    operator T() const { return value_.load(); }

private:
    std::atomic<T> value_;
};

struct UiState {
    uint8_t fill_attr = 7;       // attribute of the screen-level writes and scrolls
    uint16_t cols = 80;          // screen size
    uint16_t rows = 25;
    int16_t pointer_count = 0;   // mouse pointer show count, 0..32767
    SharedField<uint16_t> help_key = 0;  // key code that opens help; 0 = help disabled
    uint16_t in_help = 0;        // 1 while the help viewer runs
    uint8_t clear_attr = 7;      // attribute of scr_clear
    uint8_t monochrome = 0;      // windows take only attributes 0 and 7 (MONOCHROME)
    uint8_t quiet = 0;           // no bell for refused keys (BELL absent)
    int16_t mouse_handle = -1;   // open mouse device, -1 while closed
    Window* bottom = nullptr;    // window stack
    Window* top = nullptr;       // the current window
    Window* status = nullptr;    // the one status box of the message boxes
    // The rectangle the pointer is kept out of (0-based, inclusive).
    uint16_t no_pointer_top = 0, no_pointer_left = 0, no_pointer_bottom = 24, no_pointer_right = 79;

    // Help viewer, run by key_get for the help key and by a click on the help marker.
    SharedField<void (*)()> help_callback = nullptr;
    // User commands of Alt-F1 .. Alt-F10 (index 0 .. 9); empty optional = not defined.
    std::array<std::optional<std::string>, 10> user_commands;
    // Runs a command line with the screen handed over (an empty one runs the shell).
    void (*shell_runner)(const std::string& command) = nullptr;
    // Expands the macros of a user command before it runs; left as it is, it runs as written.
    std::string (*macro_expander)(const std::string& text) = ui_hook_default::macro_expander;
    // Takes a screen snapshot (code 30).
    void (*snapshot)() = nullptr;
    // The number of messages of the current area, for check_msg_number; null = none.
    const uint16_t* message_count = nullptr;
};

extern UiState& ui_state;

// Starts the terminal screen when standard input and output are terminals; the screen
// size is the terminal's (80 by 24 at least, 80 by 25 below that). False (no screen) otherwise: then console
// output goes to standard output, box texts to standard error, and key waits end as ESC.
bool ui_start_terminal();
// Starts the headless screen of the tests at cols by rows.
void ui_start_headless(uint16_t cols, uint16_t rows);
// Ends the screen (the terminal is restored).
void ui_stop();
// Asks for a screen of cols by rows (at least 80 by 25) and keeps the size the terminal
// reports (24 rows when it keeps those). The screen is blank afterwards. Returns true when the size changed.
bool ui_set_screen_size(uint16_t cols, uint16_t rows);
