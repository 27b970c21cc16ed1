#pragma once
#include <cstdint>

// The size of the terminal on standard input (or output, or error), as the terminal
// itself reports it; false when none of them is a terminal.
bool terminal_size(uint16_t& cols, uint16_t& rows);
