#include "base/text_read_ahead.h"

#include <algorithm>
#include <cstring>

namespace {

// Texts follow one another when at most this many bytes lie between them (their NULs).
constexpr int64_t follow_gap = 256;

}  // namespace

int64_t TextReadAhead::read_at(File& file, char* out, size_t count, int64_t offset)
{
    const int64_t end = offset + static_cast<int64_t>(count);
    const bool forward = last_end_ >= 0 && offset >= last_end_ && offset - last_end_ <= follow_gap;
    const bool backward = last_start_ >= 0 && end <= last_start_ && last_start_ - end <= follow_gap;
    last_start_ = offset;
    last_end_ = end;

    if (offset >= start_ && end <= start_ + static_cast<int64_t>(size_)) {
        std::memcpy(out, window_.data() + (offset - start_), count);
        return static_cast<int64_t>(count);
    }
    if (count > window_bytes || !(forward || backward))
        return file.read_at(out, count, offset);

    window_.resize(window_bytes);
    const int64_t from = forward ? offset : std::max<int64_t>(0, end - static_cast<int64_t>(window_bytes));
    const int64_t got = file.read_at(window_.data(), window_bytes, from);
    if (got < 0) {
        size_ = 0;
        return -1;
    }
    start_ = from;
    size_ = static_cast<size_t>(got);
    // A window cut short by the end of the file holds what a direct read would give.
    const int64_t available = std::clamp<int64_t>(start_ + got - offset, 0, static_cast<int64_t>(count));
    std::memcpy(out, window_.data() + (offset - start_), static_cast<size_t>(available));
    return available;
}
