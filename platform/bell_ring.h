#pragma once

// The terminal bell. The screen's terminal backend installs its own sound; without one (or
// after bell_set_sink(nullptr)) the bell byte goes to standard error when that is a terminal.
using BellSink = void (*)();

void bell_set_sink(BellSink sink);
void bell_ring();
