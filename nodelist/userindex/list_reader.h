#pragma once
// Reads the lines of a text file through a block buffer, noting where each line starts.
// CR LF, a lone CR and a lone LF each end a line. A line longer than the limit comes in
// pieces of the limit, each piece a line of its own; a line end right after a full piece
// belongs to that piece.
#include "platform/file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ListReader {
public:
    // Reads file from its current position, which is taken to be offset start.
    ListReader(File& file, size_t max_line, uint64_t start = 0, size_t block = 1 << 16);

    // The next line without its end, valid until the next call. False at the end of the
    // file or on a read error (see failed).
    bool next(std::string_view& line);
    // File offset of the first byte of the line last returned.
    uint64_t line_offset() const { return line_offset_; }
    // Bytes taken from the file so far.
    uint64_t bytes_read() const { return bytes_read_; }
    bool failed() const { return failed_; }

private:
    bool refill();

    File& file_;
    size_t max_line_;
    std::vector<char> buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
    uint64_t pos_;  // file offset of buffer_[at_]
    uint64_t line_offset_ = 0;
    uint64_t bytes_read_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    std::string carry_;  // a line that spans two blocks
};
