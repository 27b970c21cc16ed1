#include "uucode/line_reader.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t buffer_size = 1 << 16;

}

LineReader::LineReader() : buffer_(new char[buffer_size]) {}

LineReader::~LineReader()
{
    close();
}

void LineReader::close()
{
    if (stream_ && owned_)
        std::fclose(stream_);
    stream_ = nullptr;
    owned_ = false;
}

bool LineReader::open(const std::string& name)
{
    std::error_code ec;
    // A directory opens for reading on Linux but yields nothing; it is no text file.
    if (std::filesystem::is_directory(name, ec))
        return false;
    std::FILE* stream = std::fopen(name.c_str(), "rb");
    if (!stream)
        return false;
    close();
    stream_ = stream;
    owned_ = true;
    name_ = name;
    at_end_ = false;
    failed_ = false;
    line_number_ = 0;
    begin_ = end_ = 0;
    return true;
}

void LineReader::attach(std::FILE* stream, const std::string& name)
{
    close();
    stream_ = stream;
    name_ = name;
    at_end_ = false;
    failed_ = false;
    line_number_ = 0;
    begin_ = end_ = 0;
}

bool LineReader::refill()
{
    if (at_end_ || !stream_)
        return false;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    std::size_t got = std::fread(buffer_.get() + end_, 1, buffer_size - end_, stream_);
    end_ += got;
    if (got == 0) {
        at_end_ = true;
        failed_ = std::ferror(stream_) != 0;
        return false;
    }
    return true;
}

bool LineReader::next(std::string_view& line)
{
    for (;;) {
        const char* data = buffer_.get() + begin_;
        std::size_t avail = end_ - begin_;
        // A whole line of max_line characters may still be followed by its line end.
        std::size_t scan = avail < max_line + 1 ? avail : max_line + 1;
        const void* lf = std::memchr(data, '\n', scan);
        std::size_t i = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : scan;
        if (const void* cr = std::memchr(data, '\r', i))
            i = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        if (i < scan) {
            if (data[i] == '\r' && i + 1 == avail && !at_end_) {
                // The LF of a CR LF may lie in the next block.
                refill();
                continue;
            }
            std::size_t skip = data[i] == '\r' && i + 1 < avail && data[i + 1] == '\n' ? 2 : 1;
            line = std::string_view(data, i);
            begin_ += i + skip;
            ++line_number_;
            return true;
        }
        if (avail > max_line || (at_end_ && avail > 0)) {
            std::size_t n = avail > max_line ? max_line : avail;
            line = std::string_view(data, n);
            begin_ += n;
            ++line_number_;
            return true;
        }
        // At the end of input a last line without its line end still counts.
        if (!refill() && begin_ == end_)
            return false;
    }
}
