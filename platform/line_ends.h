#pragma once
// Text written as lines (standard output and error, the help loader's complaints) ends
// its lines with LF alone; the PC console's text output put CR LF there, so that the next
// line starts at column 1. Raw teletype output keeps its own CR and LF.
#include <cstddef>
#include <string>

class LineEnds {
public:
    // The text with every LF that does not follow a CR turned into CR LF; a CR at the end
    // of one piece counts for an LF at the start of the next.
    std::string convert(const char* text, size_t length);

private:
    bool after_cr_ = false;
};
