#pragma once
// Stopping the user-interface thread at the end of the process. When the process ends on a
// signal, the thread that waits for input is asked to stop: it parks at its next wait for
// input (or poll of the keyboard) and stays there for the rest of the process, so that the
// state it keeps (the last-read pointers, the tables it reads) can be saved and torn down
// without it running beside.
#include <cstdint>
#include <thread>

// Asks thread who to park at its next input wait, and waits up to timeout_ms (real time)
// for it to park or end. True when it has.
bool input_park(std::thread::id who, uint32_t timeout_ms);
// Called by a thread that may be asked to park as it ends: it touches nothing any more.
void input_park_ended();
// Where a wait for input parks the calling thread when it was asked to.
void input_park_point();
