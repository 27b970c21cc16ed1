#pragma once
#include "reader/reader_state.h"

// Moves one message in direction (+1 or -1), wrapping at the ends with " Rollover " or
// " Rollback ", and on past messages that are skipped. False when reading ends.
bool reader_walk(ReaderRun& run, int direction);
