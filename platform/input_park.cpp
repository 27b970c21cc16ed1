#include "platform/input_park.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct ParkState {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread::id asked;  // the thread that is to park; none while nobody asked
    std::thread::id ended;  // the last thread that said it ended
    bool parked = false;    // the asked thread has parked
};

ParkState& park_state()
{
    static ParkState& state = *new ParkState();  // outlives the exit of the process
    return state;
}

}  // namespace

bool input_park(std::thread::id who, uint32_t timeout_ms)
{
    ParkState& st = park_state();
    std::unique_lock lock(st.mutex);
    st.asked = who;
    st.parked = false;
    const bool stopped = st.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                             [&] { return st.parked || st.ended == who; });
    // A thread that ended or went on running is not asked any more: its id may come again.
    if (!st.parked)
        st.asked = std::thread::id();
    return stopped;
}

void input_park_ended()
{
    ParkState& st = park_state();
    std::lock_guard lock(st.mutex);
    st.ended = std::this_thread::get_id();
    st.changed.notify_all();
}

void input_park_point()
{
    ParkState& st = park_state();
    std::unique_lock lock(st.mutex);
    if (st.asked != std::this_thread::get_id())
        return;
    st.parked = true;
    st.changed.notify_all();
    // For good: the process ends around this thread.
    st.changed.wait(lock, [] { return false; });
}
