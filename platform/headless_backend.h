#pragma once
// The headless backend of the tests: presents nothing, takes its input from a script.
// Scripted keys go straight into the input queues; scripted bytes are decoded as the
// bytes of an xterm would be (Shift-F12 toggling Scroll Lock as there).
#include "platform/key_decoder.h"
#include "platform/screen_backend.h"

#include <deque>
#include <functional>

// A scripted key or press held back by the paced mode until the program waits for input
// (or has polled the keyboard at_poll times).
struct PendingInput {
    bool click = false;
    int code = 0;
    MouseEvent mouse;
    uint32_t hold_ms = 0;   // button 1 stays down this long after the press is given out
    unsigned at_poll = 0;   // 0: only when the program waits
};

class HeadlessBackend : public ScreenBackend {
public:
    bool is_terminal() const override { return false; }
    void present(ScreenState& state) override;
    void request_size(uint16_t& cols, uint16_t& rows) override;
    bool take_resize(uint16_t& cols, uint16_t& rows) override;
    void pump_input(uint32_t wait_ms) override;
    bool input_exhausted() const override;
    bool mouse_open() override;
    void mouse_close() override;
    bool scroll_lock() override { return scroll_lock_; }
    bool mouse_held() override;

    // Queues a scripted event: straight into the input queues, or held back when paced.
    void push(ScreenState& state, const PendingInput& input);
    // Gives out the first held-back event.
    void release(ScreenState& state);
    // Puts an event into the input queues.
    void give(ScreenState& state, const PendingInput& input);

    // Decodes bytes into the input queues of the state.
    void feed(ScreenState& state, const char* bytes, size_t count);

    KeyDecoder decoder;
    bool mouse_installed = true;
    bool mouse_reporting = false;
    bool scroll_lock_ = false;
    unsigned presents = 0;
    // Paced typing: scripted input arrives one event per wait of the program, as a user
    // types after seeing the screen, so that type-ahead handling sees none of it.
    bool paced = false;
    std::deque<PendingInput> pending;
    unsigned polls = 0;
    uint64_t held_until = 0;  // clock time at which button 1 comes up
    mutable unsigned exhausted_reads = 0;
    std::function<void()> idle;  // see headless_set_idle
    // The largest size the pretend terminal accepts (a larger request keeps this much).
    uint16_t max_cols = 255;
    uint16_t max_rows = 255;
    // A resize of the pretend terminal by its user, not yet taken by the program.
    bool resized = false;
    uint16_t resized_cols = 0, resized_rows = 0;
};

// The running headless backend, or null when another backend (or none) runs.
HeadlessBackend* headless_backend();
