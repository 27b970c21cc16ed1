#include "nodelist/userindex/list_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__) || defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The CRs and LFs of the 64 bytes at p, one bit each (bit i for p[i]). Lists run to tens
// of megabytes of short lines: the bytes are compared 16 at a time where the processor
// allows it, else 8 at a time in a machine word, and the line ends are then taken from
// the bits, for a whole stretch of the buffer at once.
struct EndBits {
    uint64_t cr;
    uint64_t lf;
};

EndBits end_bits(const char* p)
{
    EndBits bits{0, 0};
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        bits.cr |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * k);
        bits.lf |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
    }
#else
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t low7 = 0x7f7f7f7f7f7f7f7fu;
    // The top bit of every byte of w that is zero, exactly.
    const auto zero_bytes = [](uint64_t w) { return ~(((w & low7) + low7) | w | low7); };
    // The top bits of the eight bytes gathered into one byte, byte i as bit i.
    const auto gather = [](uint64_t top) { return ((top >> 7) * 0x0102040810204080u) >> 56; };
    for (int k = 0; k < 8; ++k) {
        uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        bits.cr |= gather(zero_bytes(w ^ (ones * '\r'))) << (8 * k);
        bits.lf |= gather(zero_bytes(w ^ (ones * '\n'))) << (8 * k);
    }
#endif
    return bits;
}

constexpr size_t end_group = 64;      // the bytes end_bits looks at
constexpr size_t note_stretch = 4096;  // the bytes note_ends looks at in one go
// ... and after a bulk pass, which stops every few hundred lines for the progress count
// and takes the lines after one or two itself.
constexpr size_t short_note_stretch = 256;

// Notes the line ends of buffer[from, to) in out, 64 bytes at a time; returns how many.
template <EndBits (*bits_of)(const char*)>
[[gnu::always_inline]] inline size_t note_groups(const char* buffer, size_t from, size_t to, uint32_t* out)
{
    size_t count = 0;
    // The lowest bit set in w (below 64: the result for an empty w is never counted).
    const auto lowest = [](uint64_t w) { return static_cast<uint32_t>(std::countr_zero(w | (uint64_t{1} << 63))); };
    for (size_t g = from; g < to; g += end_group) {
        EndBits bits = bits_of(buffer + g);
        const size_t inside = std::min(to - g, end_group);
        if (inside < end_group) {
            const uint64_t mask = (uint64_t{1} << inside) - 1;
            bits.cr &= mask;
            bits.lf &= mask;
        }
        // A CR ends a line, and so does an LF that does not follow a CR. (The LF of a CR LF
        // split between two groups is noted too; next passes over it as it is behind.)
        const uint64_t e0 = bits.cr | (bits.lf & ~(bits.cr << 1));
        // Most groups hold at most two line ends: those are written without a branch.
        const uint64_t e1 = e0 & (e0 - 1);
        const auto at = static_cast<uint32_t>(g);
        out[count] = at + lowest(e0);
        out[count + 1] = at + lowest(e1);
        count += static_cast<size_t>(e0 != 0) + (e1 != 0);
        for (uint64_t rest = e1 & (e1 - 1); rest != 0; rest &= rest - 1)
            out[count++] = at + lowest(rest);
    }
    return count;
}

#if defined(__x86_64__)
// The same 32 bytes at a time, on processors that have AVX2 (checked once at start).
[[gnu::target("avx2,bmi")]] EndBits end_bits_avx2(const char* p)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    EndBits bits;
    bits.cr = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, cr))) |
              static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, cr)))) << 32;
    bits.lf = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, lf))) |
              static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, lf)))) << 32;
    return bits;
}

[[gnu::target("avx2,bmi")]] size_t note_groups_avx2(const char* buffer, size_t from, size_t to, uint32_t* out)
{
    return note_groups<end_bits_avx2>(buffer, from, to, out);
}
#endif

// What pass_over needs of a group of 64 bytes, one bit a byte: the last byte of each line
// end (an LF, or a CR not followed by an LF), and of those the ones followed by a byte no
// line that pass_over lets by starts with (a blank, either case of the run's letter, or a
// line end for an empty line). The byte after the group is looked at too.
struct PassBits {
    uint64_t lasts;
    uint64_t bad;
};

bool passes_start(unsigned char c, unsigned char first, unsigned char other)
{
    return c == '\r' || c == '\n' || c == ' ' || c == first || c == other;
}

PassBits pass_bits(const char* p, unsigned char first, unsigned char other)
{
    PassBits bits{0, 0};
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i f = _mm_set1_epi8(static_cast<char>(first));
    const __m128i o = _mm_set1_epi8(static_cast<char>(other));
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
        const __m128i lf_after = _mm_cmpeq_epi8(after, lf);
        const __m128i last = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_andnot_si128(lf_after, _mm_cmpeq_epi8(v, cr)));
        const __m128i ok = _mm_or_si128(_mm_or_si128(lf_after, _mm_cmpeq_epi8(after, cr)),
                                        _mm_or_si128(_mm_cmpeq_epi8(after, blank),
                                                     _mm_or_si128(_mm_cmpeq_epi8(after, f), _mm_cmpeq_epi8(after, o))));
        bits.lasts |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(last))) << (16 * k);
        bits.bad |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_andnot_si128(ok, last)))) << (16 * k);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        const auto next = static_cast<unsigned char>(p[i + 1]);
        const bool last = c == '\n' || (c == '\r' && next != '\n');
        bits.lasts |= static_cast<uint64_t>(last) << i;
        bits.bad |= static_cast<uint64_t>(last && !passes_start(next, first, other)) << i;
    }
#endif
    return bits;
}

// Where a bulk pass stopped: at the start of a line, after lines lines.
struct BulkPass {
    size_t at;
    size_t lines;
};

// pass_over's lines taken 64 bytes at a time from the bits of each group, without a step
// per line: from the line starting at buffer[at], at most max_lines lines, each shorter
// than max_line (which is above 128) and starting with a byte pass_over lets by. Stops
// at the start of the group with any other line, or the first whose line might be long,
// and before the last 64 bytes of the buffer's end: pass_over's own loop takes those.
template <PassBits (*bits_of)(const char*, unsigned char, unsigned char)>
[[gnu::always_inline]] inline BulkPass bulk_pass(const char* b, size_t at, size_t end, size_t max_line,
                                                 unsigned char first, unsigned char other, size_t max_lines)
{
    if (at + end_group >= end || !passes_start(static_cast<unsigned char>(b[at]), first, other))
        return {at, 0};
    size_t start = at;  // of the line open at the group's start
    size_t lines = 0;
    for (size_t g = at; g + end_group < end && lines < max_lines; g += end_group) {
        const PassBits bits = bits_of(b + g, first, other);
        if (bits.bad != 0)
            break;
        // Every line ending here after the first starts here too, so is short; the first
        // ends before its last byte.
        const size_t first_last = g + static_cast<size_t>(std::countr_zero(bits.lasts | (uint64_t{1} << 63)));
        if (first_last - start >= max_line)
            break;
        const auto count = static_cast<size_t>(std::popcount(bits.lasts));
        if (count == 0)
            continue;
        if (lines + count >= max_lines) {
            uint64_t t = bits.lasts;
            for (size_t k = max_lines - lines; k > 1; --k)
                t &= t - 1;
            return {g + static_cast<size_t>(std::countr_zero(t)) + 1, max_lines};
        }
        lines += count;
        start = g + end_group - static_cast<size_t>(std::countl_zero(bits.lasts));
    }
    return {start, lines};
}

#if defined(__x86_64__)
[[gnu::target("avx2,bmi")]] PassBits pass_bits_avx2(const char* p, unsigned char first, unsigned char other)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i blank = _mm256_set1_epi8(' ');
    const __m256i f = _mm256_set1_epi8(static_cast<char>(first));
    const __m256i o = _mm256_set1_epi8(static_cast<char>(other));
    PassBits bits{0, 0};
    for (int k = 0; k < 2; ++k) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
        const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k + 1));
        const __m256i lf_after = _mm256_cmpeq_epi8(after, lf);
        const __m256i last =
            _mm256_or_si256(_mm256_cmpeq_epi8(v, lf), _mm256_andnot_si256(lf_after, _mm256_cmpeq_epi8(v, cr)));
        const __m256i ok = _mm256_or_si256(
            _mm256_or_si256(lf_after, _mm256_cmpeq_epi8(after, cr)),
            _mm256_or_si256(_mm256_cmpeq_epi8(after, blank), _mm256_or_si256(_mm256_cmpeq_epi8(after, f), _mm256_cmpeq_epi8(after, o))));
        bits.lasts |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(last))) << (32 * k);
        bits.bad |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(ok, last)))) << (32 * k);
    }
    return bits;
}

[[gnu::target("avx2,bmi")]] BulkPass bulk_pass_avx2(const char* b, size_t at, size_t end, size_t max_line,
                                                    unsigned char first, unsigned char other, size_t max_lines)
{
    return bulk_pass<pass_bits_avx2>(b, at, end, max_line, first, other, max_lines);
}
#endif

// Index of the first CR or LF in p[0, n), or n.
size_t find_line_end(const char* p, size_t n)
{
    const void* cr = std::memchr(p, '\r', n);
    const size_t at_cr = cr ? static_cast<size_t>(static_cast<const char*>(cr) - p) : n;
    const void* lf = std::memchr(p, '\n', at_cr);
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) : at_cr;
}

}  // namespace

#if defined(__x86_64__)
bool list_reader_avx2 = [] {
    __builtin_cpu_init();  // this may run before the run time's own detection
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
}();
#else
bool list_reader_avx2 = false;
#endif

ListReader::ListReader(File& file, size_t max_line, uint64_t start, size_t block)
    : file_(file), max_line_(std::max<size_t>(max_line, 1)), block_(std::max<size_t>(block, 1)),
      buffer_(block_ + end_group), ends_(note_stretch + 4), pos_(start)
{
}

bool ListReader::refill()
{
    ends_next_ = ends_count_ = noted_ = 0;
    if (eof_)
        return false;
    at_ = 0;
    end_ = 0;
    int64_t n = file_.read(buffer_.data(), block_);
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

void ListReader::note_ends()
{
    noted_ = std::max(noted_, at_);
    const size_t to = std::min(end_, noted_ + (short_note_ ? short_note_stretch : note_stretch));
    short_note_ = false;
#if defined(__x86_64__)
    ends_count_ = list_reader_avx2 ? note_groups_avx2(buffer_.data(), noted_, to, ends_.data())
                                   : note_groups<end_bits>(buffer_.data(), noted_, to, ends_.data());
#else
    ends_count_ = note_groups<end_bits>(buffer_.data(), noted_, to, ends_.data());
#endif
    ends_next_ = 0;
    noted_ = to;
}

size_t ListReader::pass_over(unsigned char first, unsigned char other, size_t max_lines)
{
    size_t passed = 0;
    if (max_line_ > 2 * end_group) {
        // Most lines of a list are passed over here, a group of 64 bytes at a time.
#if defined(__x86_64__)
        const BulkPass bulk = list_reader_avx2
                                  ? bulk_pass_avx2(buffer_.data(), at_, end_, max_line_, first, other, max_lines)
                                  : bulk_pass<pass_bits>(buffer_.data(), at_, end_, max_line_, first, other, max_lines);
#else
        const BulkPass bulk = bulk_pass<pass_bits>(buffer_.data(), at_, end_, max_line_, first, other, max_lines);
#endif
        if (bulk.at != at_) {
            pos_ += bulk.at - at_;
            at_ = bulk.at;
            // The ends noted are all behind: next notes a short stretch from here.
            if (at_ >= noted_) {
                ends_next_ = ends_count_;
                short_note_ = true;
            }
        }
        passed = bulk.lines;
        if (passed == max_lines)
            return passed;
    }
    // The state is worked on in locals: this loop runs for the lines the bulk pass left.
    bool passes[256] = {};
    passes[' '] = passes[first] = passes[other] = true;
    const char* const b = buffer_.data();
    const uint32_t* const ends = ends_.data();
    const size_t from = at_;
    size_t at = at_, next = ends_next_;
    while (passed < max_lines) {
        if (next == ends_count_) {
            if (std::max(noted_, at) >= end_)
                break;
            at_ = at;
            note_ends();
            next = 0;
            continue;
        }
        const size_t e = ends[next];
        if (e < at) {
            ++next;
            continue;
        }
        if (e - at >= max_line_ || e + 1 >= end_ || (e != at && !passes[static_cast<unsigned char>(b[at])]))
            break;
        at = e + (b[e] == '\r' && b[e + 1] == '\n' ? 2 : 1);
        ++next;
        ++passed;
    }
    pos_ += at - from;
    at_ = at;
    ends_next_ = next;
    return passed;
}

bool ListReader::next_noted(std::string_view& line)
{
    for (;;) {
        while (ends_next_ < ends_count_) {
            const size_t e = ends_[ends_next_];
            if (e >= at_)
                break;
            ++ends_next_;  // passed by a long line's pieces or by next_slow
        }
        if (ends_next_ < ends_count_) {
            const size_t e = ends_[ends_next_];
            if (e - at_ >= max_line_ || e + 1 >= end_)
                return next_slow(line);
            return next(line);
        }
        if (std::max(noted_, at_) >= end_)
            return next_slow(line);
        note_ends();
    }
}

bool ListReader::next_slow(std::string_view& line)
{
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
