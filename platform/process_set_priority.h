#pragma once

// Scheduling priority of the calling thread from a priority class and delta:
// class 1 (idle time) is the idle class of the background threads (SCHED_BATCH);
// class 2 (regular) runs at nice 0 minus delta / 8; class 3 (time critical) at nice -10
// minus delta / 8. Raising priority needs the right to do so; without it the request is
// dropped silently. Class 0 changes nothing.
void process_set_priority(int priority_class, int delta);
