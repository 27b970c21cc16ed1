#pragma once
// The message reader: pages through the messages of the current area and carries out the
// reader commands. Entered from the main menu.
#include "reader/reader_state.h"

// Reads until the user leaves, the area becomes empty, or (with stop_at_end) the reader
// passes the last message. personal_only shows only messages to the user and changes
// neither the area nor the last-read pointers.
void reader_run(bool personal_only, bool stop_at_end);
