#pragma once
#include "base/newdes_block.h"

#include <string_view>

// The 15-byte NEWDES key from a typed key: its first 15 characters; a shorter key (length
// n) is repeated from its first character onward, the repetition starting at position
// n - 1 in place of the last typed character. A one-character key is followed by fourteen
// zero bytes.
NewdesKey newdes_user_key(std::string_view typed);
