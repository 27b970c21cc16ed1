#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// Reads text lines from a file it opens or from a borrowed stream (standard input).
// CR, LF and CR LF all end a line; a longer line than max_line comes in pieces of
// max_line characters. Lines are numbered from 1 within the current file.
class LineReader {
public:
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Switches to the named file (closing the previous one); false when it cannot be read.
    bool open(const std::string& name);
    void attach(std::FILE* stream, const std::string& name);

    // The next line without its line end, valid until the next call; false at end of input.
    bool next(std::string_view& line);

    int line_number() const { return line_number_; }
    const std::string& name() const { return name_; }
    // True when the input ended by a read error rather than at its end.
    bool failed() const { return failed_; }

    static constexpr std::size_t max_line = 255;

private:
    void close();
    bool refill();

    std::FILE* stream_ = nullptr;
    bool owned_ = false;
    bool at_end_ = false;
    bool failed_ = false;
    int line_number_ = 0;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};
