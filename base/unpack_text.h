#pragma once
#include <string>

// Unpacks a packed message text: on entry text holds the stored bytes (the three header
// lines and the bit stream); on success it holds the unpacked text (no terminating NUL in
// the string) and true is returned; on failure it is cleared and false is returned.
// The foreground copy shows its progress window and error boxes.
bool unpack_text(std::string& text);
