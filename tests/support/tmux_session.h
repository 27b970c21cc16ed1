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
// and is killed by the destructor. Waits poll the pane every 20 ms through the clock.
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
    bool wait_for(const std::string& text, int timeout_ms = 20000);
    // Waits until the pane no longer shows the text.
    bool wait_gone(const std::string& text, int timeout_ms = 20000);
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

class TempDir;
// Writes dir/run.sh for a TmuxSession ("sh " + dir.file("run.sh")): penmark on the board of
// dir (PENMARK.CFG) with PENMCFG and PENMAPP unset, after the shell lines of setup; it
// prints "EXITED <status>" when penmark ends and keeps the pane open.
void write_penmark_run(const TempDir& dir, const std::string& setup = "");
