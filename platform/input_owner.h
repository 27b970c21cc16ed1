#pragma once
// The keyboard and mouse given to one thread for a while: a background worker whose result
// box waits for a key holds them, and the user-interface thread finds no input meanwhile
// (what it reads from the terminal goes into the queue for the owner).
#include <atomic>

class InputOwner {
public:
    InputOwner();
    ~InputOwner();
    InputOwner(const InputOwner&) = delete;
    InputOwner& operator=(const InputOwner&) = delete;
};

// True when another thread than the calling one holds the input.
bool input_owned_by_other();

// True while some thread waits for input in input_wait (the user-interface thread idle at
// a key wait, so that a box put up now is not drawn over at once).
bool input_waiting();
// The count behind input_waiting, kept by input_wait.
std::atomic<int>& input_waiters();
