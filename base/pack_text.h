#pragma once
#include <string>

// Packs a message text for storing (foreground copy, user-interface thread). On entry text
// holds the text (it ends at its first NUL, if it holds one). Returns true when it is
// packed: text then holds the stored form and current_header.text_length its size + 1.
// Returns false with text unchanged when the text has at most 1023 characters, more than
// 65500, or does not compress into the output buffer; the caller then stores it as it is.
// Shows the " Compression " progress window and the allocation error box.
bool pack_text(std::string& text);
