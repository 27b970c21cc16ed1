#pragma once
// The unpacking run shared by the foreground and the background copy.
#include "base/lzhuf_coder.h"

#include <string>

enum class UnpackResult {
    unpacked,   // text holds the unpacked text
    bad_size,   // the length line is below 1024 or above the longest text packed
    grunged,    // the text ends before the third header line is complete
    no_memory,  // the output buffer could not be had
    cut,        // the bit stream ends before the text it announces
};

// Unpacks a stored packed text (header lines and bit stream, which may hold NUL bytes).
// On success text holds the unpacked text up to its first NUL; otherwise it is unchanged.
UnpackResult lzhuf_unpack(LzhufCoder& coder, std::string& text, const LzhufProgress& progress);
