#include "nodelist/userindex/list_reader.h"

#include <algorithm>
#include <cstring>

ListReader::ListReader(File& file, size_t max_line, uint64_t start, size_t block)
    : file_(file), max_line_(std::max<size_t>(max_line, 1)), buffer_(std::max<size_t>(block, 1)),
      pos_(start)
{
}

bool ListReader::refill()
{
    if (eof_)
        return false;
    at_ = 0;
    end_ = 0;
    int64_t n = file_.read(buffer_.data(), buffer_.size());
    if (n < 0)
        failed_ = true;
    if (n <= 0) {
        eof_ = true;
        return false;
    }
    end_ = static_cast<size_t>(n);
    bytes_read_ += end_;
    return true;
}

bool ListReader::next(std::string_view& line)
{
    line_offset_ = pos_;
    if (at_ == end_ && !refill())
        return false;
    carry_.clear();
    bool spanned = false;  // the line is kept in carry_ because the buffer was reused
    const size_t begin = at_;
    size_t length = 0;
    auto consume = [&](size_t n) {
        at_ += n;
        pos_ += n;
    };
    // Makes sure a byte is buffered, saving the line before the buffer is refilled.
    auto more = [&] {
        if (at_ < end_)
            return true;
        if (!spanned) {
            carry_.assign(buffer_.data() + begin, length);
            spanned = true;
        }
        return refill();
    };

    bool ended = false;
    while (!ended && length < max_line_ && more()) {
        const char* p = buffer_.data() + at_;
        const size_t n = std::min(end_ - at_, max_line_ - length);
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
        const size_t scan = lf ? static_cast<size_t>(lf - p) : n;
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', scan));
        const size_t len = cr ? static_cast<size_t>(cr - p) : scan;
        ended = cr || lf;
        if (spanned)
            carry_.append(p, len);
        consume(len);
        length += len;
    }
    // The line end (CR, LF or CR LF); after a full piece only when it comes next.
    if (more()) {
        if (buffer_[at_] == '\r') {
            consume(1);
            if (more() && buffer_[at_] == '\n')
                consume(1);
        } else if (buffer_[at_] == '\n') {
            consume(1);
        }
    }
    line = spanned ? std::string_view(carry_) : std::string_view(buffer_.data() + begin, length);
    return true;
}
