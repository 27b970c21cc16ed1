#pragma once
// What a presentation backend of the cell screen provides. Calls come with the screen
// mutex held, except wait_input, which must not hold it while it blocks.
#include <cstdint>

struct ScreenState;

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    virtual bool is_terminal() const = 0;
    // Shows the cells of the state that differ from what was shown last.
    virtual void present(ScreenState& state) = 0;
    // Cells changed (the terminal wakes its presenter).
    virtual void changed() {}
    // Shows everything again at the next presentation.
    virtual void invalidate() {}
    // Asks for a new size; cols and rows come back as the size now in force.
    virtual void request_size(uint16_t& cols, uint16_t& rows) = 0;
    // The terminal's size when the user has resized it since the last call (input waits
    // end early when that happens); false when nothing has changed.
    virtual bool take_resize(uint16_t&, uint16_t&) { return false; }
    virtual void bell() {}
    // Reads waiting input into the queues without blocking; with wait_ms > 0 waits up to
    // that long for input first (presenting before it waits).
    virtual void pump_input(uint32_t wait_ms) = 0;
    // True when no input can ever arrive (the headless script is used up).
    virtual bool input_exhausted() const = 0;
    // Mouse reporting: open fails when there is no mouse.
    virtual bool mouse_open() = 0;
    virtual void mouse_close() = 0;
    // True while button 1 of the last press is still held down.
    virtual bool mouse_held() { return false; }
    virtual bool scroll_lock() = 0;
    virtual void suspend() {}
    virtual void resume() {}
};
