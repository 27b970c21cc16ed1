#include "nodelist/userindex/list_reader.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Index of the first CR or LF in p[0, n), or n. Lists run to tens of megabytes of short
// lines, so the bytes are compared 16 at a time where the processor allows it.
size_t find_line_end(const char* p, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (hits)
            return i + static_cast<size_t>(__builtin_ctz(hits));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\r' || p[i] == '\n')
            return i;
    return n;
}

}  // namespace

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
    // The usual case: the whole line and its end lie in the buffer.
    {
        const char* p = buffer_.data() + at_;
        const size_t avail = end_ - at_;
        const size_t n = std::min(avail, max_line_);
        const size_t len = find_line_end(p, n);
        if (len < n && (p[len] == '\n' || len + 1 < avail)) {
            const size_t end_len = p[len] == '\r' && p[len + 1] == '\n' ? 2 : 1;
            line = std::string_view(p, len);
            at_ += len + end_len;
            pos_ += len + end_len;
            return true;
        }
    }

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
        const size_t len = find_line_end(p, n);
        ended = len < n;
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
