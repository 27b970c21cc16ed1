#pragma once
// Reads the lines of a text file through a block buffer, noting where each line starts.
// CR LF, a lone CR and a lone LF each end a line. A line longer than the limit comes in
// pieces of the limit, each piece a line of its own; a line end right after a full piece
// belongs to that piece.
#include "platform/file.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// Whether the line ends are found 32 bytes at a time (AVX2) rather than 16: set at start
// from what the processor has; tests clear it to walk the other way too.
extern bool list_reader_avx2;

// Allocates on page boundaries: the kernel copies a block from the page cache about a
// tenth faster into a buffer that starts on a cache line than into one 16 bytes past it,
// where a plain allocation of a block starts.
template <class T>
struct PageAlignedAllocator {
    using value_type = T;
    static constexpr std::align_val_t page{4096};
    PageAlignedAllocator() = default;
    template <class U>
    PageAlignedAllocator(const PageAlignedAllocator<U>&)
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), page)); }
    void deallocate(T* p, size_t) { ::operator delete(p, page); }
    bool operator==(const PageAlignedAllocator&) const = default;
};

class ListReader {
public:
    // Reads file from its current position, which is taken to be offset start.
    ListReader(File& file, size_t max_line, uint64_t start = 0, size_t block = 1 << 16);

    // The next line without its end, valid until the next call. False at the end of the
    // file or on a read error (see failed).
    bool next(std::string_view& line)
    {
        line_offset_ = pos_;
        // The usual case, kept inline for the indexer's loop over millions of lines: the
        // line's end is noted, and the byte after it (for CR LF) is buffered.
        while (ends_next_ < ends_count_) {
            const size_t e = ends_[ends_next_];
            const size_t length = e - at_;
            if (e < at_ || length >= max_line_ || e + 1 >= end_)
                break;
            ++ends_next_;
            const char* b = buffer_.data();
            const size_t stop = e + (b[e] == '\r' && b[e + 1] == '\n' ? 2 : 1);
            line = std::string_view(b + at_, length);
            pos_ += stop - at_;
            at_ = stop;
            return true;
        }
        return next_noted(line);
    }
    // Passes over at most max_lines lines, as next would give them, for as long as each
    // is empty or starts with a blank, with first or with other; stops before any other
    // line, and wherever next has more to do than take a line it has noted. Returns the
    // lines passed over. The indexer goes through the runs of a letter with it.
    size_t pass_over(unsigned char first, unsigned char other, size_t max_lines);

    // File offset of the first byte of the line last returned.
    uint64_t line_offset() const { return line_offset_; }
    // Bytes taken from the file so far.
    uint64_t bytes_read() const { return bytes_read_; }
    bool failed() const { return failed_; }

private:
    bool refill();
    // Notes the line ends of the next stretch of the buffer in ends_.
    void note_ends();
    // next once the inline part has found no usable line end: notes more, passes over
    // ends already behind, or leaves the line to next_slow.
    bool next_noted(std::string_view& line);
    // next for a line that is long, or that the buffer's end cuts.
    bool next_slow(std::string_view& line);

    File& file_;
    size_t max_line_;
    size_t block_;
    std::vector<char, PageAlignedAllocator<char>> buffer_;  // block_ bytes and room for whole 64-byte loads past them
    size_t at_ = 0;
    size_t end_ = 0;
    // Where the line ends (a CR, or an LF not after a CR) of buffer_[0, noted_) lie, from
    // ends_[ends_next_] to ends_[ends_count_ - 1]; those behind at_ are passed over.
    std::vector<uint32_t> ends_;
    size_t ends_next_ = 0;
    size_t ends_count_ = 0;
    size_t noted_ = 0;
    bool short_note_ = false;  // the next note_ends looks at a short stretch only
    uint64_t pos_;  // file offset of buffer_[at_]
    uint64_t line_offset_ = 0;
    uint64_t bytes_read_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    std::string carry_;  // a line that spans two blocks
};
