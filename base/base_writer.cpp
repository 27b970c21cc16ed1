/*
 * Appends messages to the two files of an area in a fixed order: lock the end of KTEXT, write the
 * text in pieces, end it, then append its headers to KDATA. The held text lock, together with
 * text_ended_, decides whether text may be written; the offset and count taken since that lock
 * give the place of the next piece. Failures come back as errno values, and the caller decides
 * whether to go on.
 */
#include "base/base_writer.h"

#include "base/base_append_header.h"
#include "base/base_open.h"
#include "base/kdata_file_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

int BaseWriter::open_headers(uint16_t area, RetryRule rule, const std::function<void()>& before_pause)
{
    // A lock still held belongs to the file opened before, so it goes before kdata_ is opened
    // again.
    header_lock_.release();
    return base_open(kdata_, kdata_file_name(area), FileAccess::read_write, file_create, rule,
                     before_pause);
}

int BaseWriter::open_texts(uint16_t area, RetryRule rule, const std::function<void()>& before_pause)
{
    text_lock_.release();
    return base_open(ktext_, ktext_file_name(area), FileAccess::read_write, file_create, rule,
                     before_pause);
}

int BaseWriter::open_headers(const std::string& base, uint16_t area, RetryRule rule)
{
    header_lock_.release();
    return base_open(kdata_, kdata_file_name(base, area), FileAccess::read_write, file_create, rule);
}

int BaseWriter::open_texts(const std::string& base, uint16_t area, RetryRule rule)
{
    text_lock_.release();
    return base_open(ktext_, ktext_file_name(base, area), FileAccess::read_write, file_create, rule);
}

int BaseWriter::lock_header_end(RetryRule rule)
{
    if (!kdata_.is_open())
        return EBADF;
    return header_lock_.acquire_end(kdata_, msg_header_size, rule, msg_header_size);
}

int BaseWriter::lock_text_end(RetryRule rule, uint32_t limit)
{
    if (!ktext_.is_open())
        return EBADF;
    if (int err = text_lock_.acquire_end(ktext_, text_lock_length, rule))
        return err;
    // The highest start accepted is 4294967295 - 65535 = 4294901760, which keeps the whole locked
    // range within 32-bit offsets.
    if (text_lock_.offset() > UINT32_MAX - text_lock_length) {
        // text_offset is 32 bits: a text file this large cannot take another text.
        text_lock_.release();
        return EFBIG;
    }
    text_offset_ = static_cast<uint32_t>(text_lock_.offset());
    text_bytes_ = 0;
    text_ended_ = false;
    // One locked byte is kept for the NUL, so a larger limit is brought down to 65534.
    text_limit_ = std::min(limit, text_lock_length - 1);
    return 0;
}

int BaseWriter::write_text(std::string_view bytes)
{
    if (!text_lock_.held() || text_ended_)
        return EINVAL;
    // The difference cannot wrap, because the count never passes the limit. What does not fit is
    // dropped without an error: with a limit of 65498 and 65490 bytes written, a piece of 20 bytes
    // stores 8.
    const size_t n = std::min<size_t>(bytes.size(), text_limit_ - text_bytes_);
    if (n == 0)
        return 0;
    if (ktext_.seek(static_cast<int64_t>(text_offset_) + text_bytes_, SEEK_SET) < 0 ||
        ktext_.write(bytes.data(), n) != static_cast<int64_t>(n))
        return EIO;
    // The count moves only after a whole write, so a piece that failed is overwritten by the next
    // one.
    text_bytes_ += static_cast<uint32_t>(n);
    return 0;
}

int BaseWriter::replace_text(std::string_view bytes)
{
    if (!text_lock_.held() || text_ended_)
        return EINVAL;
    // Only the count goes back. The file is not shortened, so bytes of a longer first text stay
    // behind the new end.
    text_bytes_ = 0;
    return write_text(bytes);
}

int BaseWriter::end_text(bool keep_lock)
{
    if (!text_lock_.held() || text_ended_)
        return EINVAL;
    static const char nul = '\0';
    int err = 0;
    if (ktext_.seek(static_cast<int64_t>(text_offset_) + text_bytes_, SEEK_SET) < 0 ||
        ktext_.write(&nul, 1) != 1)
        err = EIO;
    // Set even when the NUL could not be written: no more text is accepted until lock_text_end
    // starts a new one.
    text_ended_ = true;
    if (!keep_lock)
        text_lock_.release();
    return err;
}

int BaseWriter::append_header(MsgHeader& header, uint16_t& number, RetryRule rule)
{
    if (!kdata_.is_open())
        return EBADF;
    return base_append_header(kdata_, header, header_lock_, rule, number);
}

void BaseWriter::close()
{
    // The locks go first, while their files are still open.
    header_lock_.release();
    text_lock_.release();
    kdata_.close();
    ktext_.close();
}
