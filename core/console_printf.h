#pragma once

// Formats like printf and writes the text as teletype output: through the screen's
// teletype while the full screen runs, to standard output otherwise.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
