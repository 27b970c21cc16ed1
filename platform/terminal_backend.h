#pragma once
// The terminal backend: presents the cell screen on a terminal through ncursesw and reads
// its keys and mouse reports. See platform/terminal.h for what it takes over.
#include "platform/key_decoder.h"
#include "platform/screen.h"
#include "platform/screen_backend.h"
#include "platform/terminal.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct screen;  // ncurses' SCREEN

class TerminalBackend : public ScreenBackend {
public:
    explicit TerminalBackend(const TerminalOptions& options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Opens the terminal; false when it cannot be used (nothing is left changed).
    bool start();
    // The terminal's own size.
    uint16_t term_cols() const { return term_cols_; }
    uint16_t term_rows() const { return term_rows_; }

    bool is_terminal() const override { return true; }
    void present(ScreenState& state) override;
    void changed() override;
    void invalidate() override { full_ = true; }
    void request_size(uint16_t& cols, uint16_t& rows) override;
    bool take_resize(uint16_t& cols, uint16_t& rows) override;
    void bell() override;
    void pump_input(uint32_t wait_ms) override;
    bool input_exhausted() const override { return input_closed_; }
    bool mouse_open() override;
    void mouse_close() override;
    bool mouse_held() override;
    bool scroll_lock() override;
    void suspend() override;
    void resume() override;

private:
    void draw_cell(int col, int row, Cell cell);
    int colour_pair(int fg, int bg);
    void write_raw(const std::string& bytes);
    void read_size();
    void apply_size();
    void capture_start();
    void capture_stop();
    void presenter_loop();
    void install_signals();
    void remove_signals();
    void arm_restore();
    void close_curses();
    void deliver(ScreenState& state);

    TerminalOptions options_;
    screen* screen_ = nullptr;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    int tty_fd_ = -1;
    bool utf8_ = true;
    bool is_tty_ = false;
    bool linux_console_ = false;
    bool have_mouse_ = false;
    bool mouse_on_ = false;
    bool button1_held_ = false;  // a press of button 1 not yet reported released
    bool suspended_ = false;
    bool input_closed_ = false;
    bool scroll_toggle_ = false;
    int colour_mode_ = 0;  // 16, 8 or 0 (attributes only)
    std::vector<bool> pair_ready_;
    uint16_t term_cols_ = 80, term_rows_ = 25;
    bool full_ = true;
    bool resized_ = false;  // the terminal changed size since take_resize last asked
    std::vector<Cell> shown_;
    uint16_t shown_cols_ = 0, shown_rows_ = 0;
    int cursor_shape_ = -1;   // last shape sent: -1 none, 0 underline, 1 block
    std::string shape_underline_, shape_block_, shape_reset_;

    KeyDecoder decoder_;
    uint64_t partial_since_ = 0;
    uint32_t esc_delay_ = 200;
    int wake_pipe_[2] = {-1, -1};

    int saved_stdout_ = -1, saved_stderr_ = -1;
    int capture_read_ = -1;
    std::thread capture_thread_;

    std::thread presenter_;
    std::mutex presenter_mutex_;
    std::condition_variable presenter_wake_;
    std::atomic<bool> dirty_{false};
    std::atomic<uint64_t> last_change_{0};
    bool stopping_ = false;
};
