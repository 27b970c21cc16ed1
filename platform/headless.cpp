/*
 * Scripts the headless screen and reads its state back. Each call takes the screen lock and looks
 * up the running backend; without one, a setter or push does nothing and a getter answers false or
 * 0. Keys and presses are packed into a PendingInput and handed to the backend's push, which
 * queues them or holds them back while pacing is on.
 */
#include "platform/headless.h"

#include "platform/headless_backend.h"
#include "platform/screen.h"
#include "platform/screen_state.h"
// The cast gives null for another backend as well as for no backend, so one null test covers both.
// Use the pointer under the screen lock.
HeadlessBackend* headless_backend()
{
    return dynamic_cast<HeadlessBackend*>(screen_state().backend.get());
}

void headless_push_key(int code)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.code = code;
        hb->push(screen_state(), in);
    }
}

void headless_push_key_at_poll(int code, unsigned polls)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.code = code;
        // Counted from now, as push adds the polls made so far; 0 makes it an ordinary key.
        in.at_poll = polls;
        hb->push(screen_state(), in);
    }
}

void headless_push_bytes(const std::string& bytes)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->feed(screen_state(), bytes.data(), bytes.size());
}

void headless_push_click(int col, int row, int button)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.click = true;
        in.mouse = MouseEvent{button, col, row};
        hb->push(screen_state(), in);
    }
}

void headless_push_hold(int col, int row, uint32_t ms)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        PendingInput in;
        in.click = true;
        in.mouse = MouseEvent{1, col, row};
        // The time starts when the press is given out, so being held back by pacing does not
        // shorten it.
        in.hold_ms = ms;
        hb->push(screen_state(), in);
    }
}

void headless_set_idle(std::function<void()> hook)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->idle = std::move(hook);
}

void headless_set_mouse(bool installed)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->mouse_installed = installed;
}

void headless_set_paced(bool on)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        hb->paced = on;
        // Empties the queue from the front, so held events keep their order; one still waiting for
        // its poll count goes out too.
        while (!on && !hb->pending.empty())
            hb->release(screen_state());
    }
}

void headless_set_scroll_lock(bool on)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend())
        hb->scroll_lock_ = on;
}

bool headless_mouse_open()
{
    ScreenLock lock;
    HeadlessBackend* hb = headless_backend();
    return hb && hb->mouse_reporting;
}

unsigned headless_presents()
{
    ScreenLock lock;
    HeadlessBackend* hb = headless_backend();
    return hb ? hb->presents : 0;
}

unsigned headless_exhausted_reads()
{
    ScreenLock lock;
    HeadlessBackend* hb = headless_backend();
    return hb ? hb->exhausted_reads : 0;
}

void headless_resize(uint16_t cols, uint16_t rows)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        // A second resize before the program takes the first one replaces it.
        hb->resized = true;
        hb->resized_cols = cols;
        hb->resized_rows = rows;
    }
}

void headless_set_max_size(uint16_t cols, uint16_t rows)
{
    ScreenLock lock;
    if (HeadlessBackend* hb = headless_backend()) {
        hb->max_cols = cols;
        hb->max_rows = rows;
    }
}
