/*
 * Hands out keys and mouse presses from two queues in the shared screen state, which the backend
 * fills when pumped. The queues are accessed here only under ScreenLock. The take functions report
 * nothing while another thread owns the input; input_wait hands out nothing itself, so callers ask
 * again after it returns.
 */
#include "platform/input.h"

#include <atomic>

#include "platform/clock.h"
#include "platform/input_owner.h"
#include "platform/input_park.h"
#include "platform/screen_state.h"
bool input_key_ready()
{
    input_park_point();
    if (input_owned_by_other())
        return false;
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.keys.empty() && st.backend)
        st.backend->pump_input(0);
    return !st.keys.empty();
}

int input_key_peek()
{
    if (!input_key_ready())
        return -1;
    ScreenLock lock;
    ScreenState& st = screen_state();
    // The lock was released after input_key_ready, so another thread may have taken the key; the
    // queue is checked again.
    return st.keys.empty() ? -1 : st.keys.front();
}

int input_key_take()
{
    if (!input_key_ready())
        return -1;
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.keys.empty())
        return -1;
    int code = st.keys.front();
    st.keys.pop_front();
    return code;
}

namespace {

void no_wait_hook() {}

std::atomic<void (*)()> wait_hook{no_wait_hook};

bool input_pending()
{
    ScreenLock lock;
    const ScreenState& st = screen_state();
    return !st.keys.empty() || !st.clicks.empty();
}

}  // namespace

void input_set_wait_hook(void (*hook)())
{
    // Null restores the empty hook, so input_wait can call the stored pointer without a test.
    wait_hook = hook ? hook : no_wait_hook;
}

void input_wait(uint32_t ms)
{
    input_park_point();
    // Another thread's box waits for the next key: this one only waits a moment.
    if (input_owned_by_other()) {
        // Counted as waiting: the owner may draw now, this thread draws nothing here.
        ++input_waiters();
        // The sleep is capped so that the caller soon looks again: 200 ms becomes 50, while 20
        // stays 20.
        clock_sleep_ms(ms < 50 ? ms : 50);
        --input_waiters();
        return;
    }
    if (input_pending())
        return;
    // The hook waits for input itself; its own waits do not run it again.
    static thread_local bool in_hook = false;
    // The flag is per thread: a hook that calls input_wait skips this block and goes on to the
    // backend.
    if (!in_hook) {
        in_hook = true;
        wait_hook.load()();
        in_hook = false;
    }
    ScreenBackend* backend;
    {
        ScreenLock lock;
        ScreenState& st = screen_state();
        // Input may have arrived while the hook ran; blocking now would delay its delivery.
        if (!st.keys.empty() || !st.clicks.empty())
            return;
        backend = st.backend.get();
    }
    // The backend blocks without the screen mutex so that other threads can draw meanwhile.
    ++input_waiters();
    if (backend)
        backend->pump_input(ms);
    else
        clock_sleep_ms(ms);
    --input_waiters();
}

bool input_exhausted()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (!st.keys.empty() || !st.clicks.empty())
        return false;
    // Without a backend no more input can come, so empty queues count as exhausted.
    return !st.backend || st.backend->input_exhausted();
}

bool input_mouse_open()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.backend && st.backend->mouse_open();
}

void input_mouse_close()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    // Presses left over are dropped so that the next opening does not receive them.
    st.clicks.clear();
    if (st.backend)
        st.backend->mouse_close();
}

bool input_mouse_take(MouseEvent& event)
{
    if (input_owned_by_other())
        return false;
    ScreenLock lock;
    ScreenState& st = screen_state();
    if (st.clicks.empty() && st.backend)
        st.backend->pump_input(0);
    if (st.clicks.empty())
        return false;
    event = st.clicks.front();
    st.clicks.pop_front();
    return true;
}

bool input_mouse_held()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.backend && st.backend->mouse_held();
}

bool input_scroll_lock()
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    return st.backend && st.backend->scroll_lock();
}
