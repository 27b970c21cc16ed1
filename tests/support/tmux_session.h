#pragma once
// A program in a detached tmux session, for real-terminal tests.
//
//   TmuxSession tmux(PM_BIN_DIR "/e2e_key_echo /tmp/codes", 80, 25);  // LANG=C.UTF-8
//   ASSERT_TRUE(tmux.wait_for("READY"));
//   tmux.send_keys("F1 C-Left Escape");      // tmux key names
//   tmux.send_literal("abc");                // characters as they are
//   auto lines = tmux.capture();             // the pane, one UTF-8 text per row
//
// Every session runs on a server of its own (a private socket), with TERM=tmux-256color,
// and is killed by the destructor. The tests wait for what they expect on the screen
// (wait_until polls every 20 ms); they never type a key twice or sleep a fixed time.
#include "support/wait_until.h"

#include <functional>
#include <string>
#include <vector>

class TmuxSession {
public:
    TmuxSession(const std::string& command, int cols, int rows, const std::string& lang = "C.UTF-8");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // True when tmux is installed; the real-terminal tests fail without it, as it is a
    // dependency of the build.
    static bool available();
    bool started() const { return started_; }
    void send_keys(const std::string& keys);
    void send_literal(const std::string& text);
    // Waits until the pane shows the text; false after timeout_ms.
    bool wait_for(const std::string& text, int timeout_ms = wait_default_ms);
    // Waits until the pane no longer shows the text.
    bool wait_gone(const std::string& text, int timeout_ms = wait_default_ms);
    // Waits until row (0-based) of the pane shows the text.
    bool wait_row(size_t row, const std::string& text, int timeout_ms = wait_default_ms);
    // Waits until the rows of the pane pass the test.
    bool wait_screen(const std::function<bool(const std::vector<std::string>&)>& test,
                     int timeout_ms = wait_default_ms);
    // Waits until the program in the pane has ended.
    bool wait_ended(int timeout_ms = wait_default_ms);
    // Resizes the terminal window, as a user dragging its corner would.
    void resize(int cols, int rows);
    std::vector<std::string> capture();
    std::string capture_text();
    // The pane with its colour and attribute escapes (capture-pane -e).
    std::string capture_escapes();
    // True once the program in the pane has ended.
    bool ended();

private:
    std::string tmux(const std::string& args);
    std::string socket_;
    bool started_ = false;
};
