#pragma once
#include "base/base_retry.h"
#include "platform/file.h"

#include <cstdint>
#include <functional>
#include <string>

class TextReadAhead;

// A text as read from KTEXT.
struct StoredText {
    std::string text;      // plain: the bytes up to the first NUL; packed: length - 1 bytes
    uint16_t length = 0;   // the text_length read (below the one asked for when cut)
    bool cut = false;      // memory allowed only a shorter buffer
    bool complete = false; // not cut, and at least length - 1 bytes were read
};

enum ReadTextResult { read_text_ok, read_text_no_memory, read_text_failed };

// Reads the text of length bytes at offset (the file position is neither used nor moved)
// into a buffer of length + 1 bytes, zero-filled, and sets the bytes at length - 1 and
// length to NUL. The buffer is out.text's, so that a reader of many texts allocates once.
// When the buffer cannot be had, a plain text of at least 1025 bytes is cut by 256 bytes
// at a time (on_reduce runs each time); otherwise the result is no memory. A failed read
// is retried by read_rule.
// ahead, when given, reads the bytes through its window.
ReadTextResult base_read_text(File& ktext, uint32_t offset, uint16_t length, bool packed,
                              RetryRule read_rule, const std::function<void()>& on_reduce,
                              StoredText& out, TextReadAhead* ahead = nullptr);
