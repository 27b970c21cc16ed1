#pragma once
// Line reader of the configuration and area files: CR LF, LF and CR each end a line, and
// a line longer than the limit comes as several pieces of at most that many characters,
// each read as a line of its own.
#include "platform/file.h"

#include <string>
#include <vector>

class TextLineReader {
public:
    explicit TextLineReader(File& file);

    // The next line without its line end, at most max_length characters. False at the end
    // of the file (or on a read error).
    bool next(std::string& line, size_t max_length);
    // Back to the start of the file.
    bool rewind();

private:
    bool fill();

    File& file_;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool after_cr_ = false;  // a LF right after a CR belongs to the same line end
};
