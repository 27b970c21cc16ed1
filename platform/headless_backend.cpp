/*
 * Plays a scripted user to the program. Events come in through push or, as raw bytes, through feed
 * and the decoder; give puts them into the key and click queues of the screen state, at once or,
 * when paced, after a stay in pending that pump_input or release ends. The clock decides how long
 * button 1 counts as held.
 */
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

bool HeadlessBackend::take_resize(uint16_t& cols, uint16_t& rows)
{
    if (!resized)
        return false;
    resized = false;
    cols = resized_cols;
    rows = resized_rows;
    return true;
}

void HeadlessBackend::pump_input(uint32_t wait_ms)
{
    // Sleeps before locking, so that other threads can use the screen during the wait.
    if (wait_ms)
        clock_sleep_ms(wait_ms);
    ScreenLock lock;
    ScreenState& state = screen_state();
    if (!paced || pending.empty())
        return;
    // A poll can let out the front event once its count is reached: pushed with 3 after 5 polls it
    // has at_poll 8, so polls 6 and 7 pass and the 8th releases it.
    if (wait_ms == 0) {
        ++polls;
        if (pending.front().at_poll == 0 || polls < pending.front().at_poll)
            return;
    } else if (!state.keys.empty() || !state.clicks.empty()) {
        // Unread input is still queued, so the next event stays back.
        return;
    }
    release(state);
}

bool HeadlessBackend::input_exhausted() const
{
    if ((paced && !pending.empty()) || resized)
        return false;
    // The hook may queue input or a resize, so the same tests are made again before the read
    // counts as exhausted.
    if (idle) {
        idle();
        const ScreenState& st = screen_state();
        if (!st.keys.empty() || !st.clicks.empty() || (paced && !pending.empty()) || resized)
            return false;
    }
    ++exhausted_reads;
    return true;
}

bool HeadlessBackend::mouse_held()
{
    return clock_now_ms() < held_until;
}

void HeadlessBackend::push(ScreenState& state, const PendingInput& input)
{
    PendingInput in = input;
    if (in.at_poll)
        in.at_poll += polls;
    if (paced)
        pending.push_back(in);
    else
        give(state, in);
}

void HeadlessBackend::release(ScreenState& state)
{
    const PendingInput in = pending.front();
    pending.pop_front();
    give(state, in);
}

void HeadlessBackend::give(ScreenState& state, const PendingInput& in)
{
    if (!in.click) {
        state.keys.push_back(in.code);
        return;
    }
    // A plain click has hold_ms 0 and so is up again at once; other buttons leave the time alone.
    if (in.mouse.button == 1)
        held_until = clock_now_ms() + in.hold_ms;
    state.clicks.push_back(in.mouse);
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
    // Flushes right away, so a lone ESC at the end becomes a key and a sequence cannot span two
    // calls.
    decoder.expire();
    InputEvent ev;
    while (decoder.next(ev)) {
        if (ev.kind == InputEvent::click) {
            PendingInput in;
            in.click = true;
            in.mouse = ev.mouse;
            push(state, in);
        } else if (ev.kind == InputEvent::release) {
            // Button 0 is a release that does not name its button.
            if (ev.mouse.button == 1 || ev.mouse.button == 0)
                held_until = 0;
        } else if (ev.code == 136) {
            scroll_lock_ = !scroll_lock_;
        } else {
            PendingInput in;
            in.code = ev.code;
            push(state, in);
        }
    }
}
