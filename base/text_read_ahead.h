#pragma once
// Reads the texts of a text file that lie one after another, forward or backward, through
// a window of 64 KiB: a scan over thousands of texts then makes one read per window
// instead of one per text. A text that does not follow the one before is read directly,
// so that a base whose texts lie out of order costs no more than without the window.
#include "platform/file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TextReadAhead {
public:
    static constexpr size_t window_bytes = 64 * 1024;

    // As file.read_at: the bytes at offset, fewer at the end of the file, or -1.
    int64_t read_at(File& file, char* out, size_t count, int64_t offset);

    // Forgets the window: the next text is read from the file again.
    void drop() { size_ = 0; }

private:
    std::vector<char> window_;
    int64_t start_ = 0;  // file offset of window_[0]
    size_t size_ = 0;    // bytes of the window read
    int64_t last_start_ = -1;  // the text asked for before
    int64_t last_end_ = -1;
};
