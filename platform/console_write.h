#pragma once
#include <cstddef>

// Console output of the program (start-up lines and the like). While the full screen runs
// it goes through the screen's teletype; otherwise to standard output.
using ConsoleSink = void (*)(const char* text, size_t length);

void console_set_sink(ConsoleSink sink);
void console_write(const char* text, size_t length);
// The same for text written as lines: an LF alone goes out as CR LF, so that the next line
// starts at column 1.
void console_write_lines(const char* text, size_t length);
