/*
 * Keeps the id of the thread that holds the input, and a count of waiting threads, in atomics.
 */
#include "platform/input_owner.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<std::thread::id>& owner()
{
    static std::atomic<std::thread::id> id{};
    return id;
}

}  // namespace

std::atomic<int>& input_waiters()
{
    static std::atomic<int> count{0};
    return count;
}

bool input_waiting()
{
    return input_waiters() > 0;
}

InputOwner::InputOwner()
{
    owner() = std::this_thread::get_id();
}

InputOwner::~InputOwner()
{
    // Clears the id whoever set it, so holders must not overlap.
    owner() = std::thread::id();
}

bool input_owned_by_other()
{
    // Loaded once, so both tests see the same thread.
    const std::thread::id id = owner();
    return id != std::thread::id() && id != std::this_thread::get_id();
}
