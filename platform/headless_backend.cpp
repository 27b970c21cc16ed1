#include "platform/headless_backend.h"

#include "platform/clock.h"
#include "platform/screen_state.h"

#include <algorithm>

void HeadlessBackend::present(ScreenState&)
{
    ++presents;
}

void HeadlessBackend::request_size(uint16_t& cols, uint16_t& rows)
{
    cols = std::min(cols, max_cols);
    rows = std::min(rows, max_rows);
}

void HeadlessBackend::pump_input(uint32_t wait_ms)
{
    if (wait_ms)
        clock_sleep_ms(wait_ms);
}

bool HeadlessBackend::input_exhausted() const
{
    if (idle) {
        idle();
        const ScreenState& st = screen_state();
        if (!st.keys.empty() || !st.clicks.empty())
            return false;
    }
    ++exhausted_reads;
    return true;
}

bool HeadlessBackend::mouse_open()
{
    mouse_reporting = mouse_installed;
    return mouse_installed;
}

void HeadlessBackend::mouse_close()
{
    mouse_reporting = false;
}

void HeadlessBackend::feed(ScreenState& state, const char* bytes, size_t count)
{
    decoder.feed(bytes, count);
    decoder.expire();
    InputEvent ev;
    while (decoder.next(ev)) {
        if (ev.kind == InputEvent::click)
            state.clicks.push_back(ev.mouse);
        else if (ev.code == 136)
            scroll_lock_ = !scroll_lock_;
        else
            state.keys.push_back(ev.code);
    }
}
