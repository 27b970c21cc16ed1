#pragma once
// What tells a running process apart beyond its number, which the system hands out again:
// the host it runs on, its number and the moment it started.
#include <string>

struct ProcessIdentity {
    std::string host;
    long pid = 0;
    unsigned long long start = 0;  // clock ticks after the system's boot
};

// This process.
const ProcessIdentity& process_identity();

// Whether a process of this host with that number and start runs (a zombie counts as gone).
bool process_running(long pid, unsigned long long start);
