#pragma once

// True when both standard input and standard output are terminals.
bool stdio_is_terminal();
