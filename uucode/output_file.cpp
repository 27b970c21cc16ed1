/*
 * Gathers written bytes in one fixed buffer and hands them to the stream when the buffer fills or
 * the stream closes. A successful switch to another stream closes the previous one and then clears
 * the failure flag, so its result is lost unless close() is called first.
 */
#include "uucode/output_file.h"

#include <cstring>

OutputFile::OutputFile() : buffer_(new char[buffer_size]) {}

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::open(const std::string& name)
{
    close();
    stream_ = std::fopen(name.c_str(), "wb");
    if (!stream_)
        return false;
    owned_ = true;
    failed_ = false;
    name_ = name;
    return true;
}

void OutputFile::attach(std::FILE* stream, const std::string& name)
{
    close();
    stream_ = stream;
    owned_ = false;
    failed_ = false;
    name_ = name;
}

void OutputFile::write(const char* data, std::size_t n)
{
    while (n > 0) {
        std::size_t room = size_ - used_;
        if (room == 0) {
            flush();
            room = size_;
        }
        std::size_t part = n < room ? n : room;
        std::memcpy(buffer_.get() + used_, data, part);
        used_ += part;
        data += part;
        n -= part;
    }
}

void OutputFile::flush()
{
    if (used_ > 0 && stream_ && !failed_ && std::fwrite(buffer_.get(), 1, used_, stream_) != used_)
        failed_ = true;
    // Reset even after a failure: the bytes are dropped, and write() and reserve() get their room
    // back.
    used_ = 0;
}

bool OutputFile::close()
{
    if (!stream_)
        return !failed_;
    flush();
    if (std::fflush(stream_) != 0)
        failed_ = true;
    if (owned_ && std::fclose(stream_) != 0)
        failed_ = true;
    stream_ = nullptr;
    owned_ = false;
    return !failed_;
}
