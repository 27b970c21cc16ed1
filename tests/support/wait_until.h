#pragma once
// Waiting in the tests for what another program or thread does: a screen, a file, an end.
// The condition is looked at every 20 ms of real time until it holds or the time is up.
// The time is generous: on a loaded machine with two cores a program under the sanitizers
// may take long, and a condition that holds ends the wait at once.
#include <functional>

inline constexpr int wait_default_ms = 60000;

// True as soon as condition() is; false when it still is not after timeout_ms.
bool wait_until(const std::function<bool()>& condition, int timeout_ms = wait_default_ms);
