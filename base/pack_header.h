#pragma once
#include <string>
#include <string_view>

// The three plain lines in front of a packed text: the unpacked length + 1, the value of
// the first ^A "MSGID:" kludge and the value of the first ^A "REPLY:" kludge, each ended by
// CR. A value is what follows the kludge up to its CR, cut to 79 characters, with blanks
// removed at both ends; a missing kludge gives an empty line.
std::string pack_header(std::string_view text);
