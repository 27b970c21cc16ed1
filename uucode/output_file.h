#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// A buffered output stream: either a file this object creates and closes, or a stream it
// borrows (standard output). Write errors are remembered; close() reports them.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates (or truncates) the file; false when it cannot be opened.
    bool open(const std::string& name);
    // Writes to a stream that stays open afterwards; name is used in messages.
    void attach(std::FILE* stream, const std::string& name);

    // Room for at least n bytes (n at most buffer_size); commit() what was filled in.
    char* reserve(std::size_t n)
    {
        if (size_ - used_ < n)
            flush();
        return buffer_.get() + used_;
    }
    void commit(std::size_t n) { used_ += n; }
    void write(const char* data, std::size_t n);

    // Flushes and closes (an attached stream is only flushed); false when any write failed.
    bool close();
    bool is_open() const { return stream_ != nullptr; }
    // True for a file this object created (not a borrowed stream).
    bool owns_file() const { return owned_; }
    // True once a write has failed (buffered bytes are written when the buffer fills).
    bool failed() const { return failed_; }
    const std::string& name() const { return name_; }

    static constexpr std::size_t buffer_size = 1 << 16;

private:
    void flush();

    std::FILE* stream_ = nullptr;
    bool owned_ = false;
    bool failed_ = false;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = buffer_size;
    std::size_t used_ = 0;
};
