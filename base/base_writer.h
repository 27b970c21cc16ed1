#pragma once
// The two base files of one area held open for appending messages under the locking
// protocol: a text is written at the locked end of KTEXT and complete (with its NUL)
// before any header pointing at it is appended, and every header is written at a locked
// end of KDATA. The save keeps both end locks while it writes the text and its headers;
// the import takes one lock at a time and keeps the files open between messages.
// Locks are released and files closed on destruction.
#include "base/base_retry.h"
#include "base/msg_header.h"
#include "base/range_lock.h"
#include "platform/file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class BaseWriter {
public:
    // The longest plain text stored: its text_length (bytes + 2) stays within 65500.
    static constexpr uint32_t max_text_bytes = 65498;
    // Bytes locked at the end of KTEXT for an append.
    static constexpr uint32_t text_lock_length = 65535;

    // Open KDATA / KTEXT of area read-write, created when missing, shared. A sharing
    // violation is retried by rule with before_pause before each pause. 0 or errno.
    int open_headers(uint16_t area, RetryRule rule, const std::function<void()>& before_pause = {});
    int open_texts(uint16_t area, RetryRule rule, const std::function<void()>& before_pause = {});
    // The same in the base directory base instead of msg_path (a worker's own copy).
    int open_headers(const std::string& base, uint16_t area, RetryRule rule);
    int open_texts(const std::string& base, uint16_t area, RetryRule rule);
    bool headers_open() const { return kdata_.is_open(); }
    bool texts_open() const { return ktext_.is_open(); }

    // Locks 190 bytes at the end of KDATA; the next append_header writes there, at
    // header_end().
    int lock_header_end(RetryRule rule);
    int64_t header_end() const { return header_lock_.offset(); }

    // Locks 65535 bytes at the end of KTEXT and starts a text there (text_offset()).
    // limit is the most text bytes the text may take; longer texts are cut to it.
    int lock_text_end(RetryRule rule, uint32_t limit = max_text_bytes);
    uint32_t text_offset() const { return text_offset_; }
    // Text bytes written since lock_text_end (the NUL not counted).
    uint32_t text_bytes() const { return text_bytes_; }

    // Writes bytes at the end of the text being written, cut at the limit. 0, EINVAL when
    // no text lock is held, or an errno value.
    int write_text(std::string_view bytes);
    // Starts the text being written again at text_offset() with bytes (the save's packed
    // form replacing its plain text while the lock is still held).
    int replace_text(std::string_view bytes);
    // Writes the terminating NUL and releases the text lock, unless keep_lock asks to hold
    // it on while the headers are appended (release_text then frees it). 0 or errno.
    int end_text(bool keep_lock = false);
    void release_text() { text_lock_.release(); }

    // Appends header to KDATA: at the locked end when lock_header_end holds it, otherwise
    // at the end locked now (retried by rule). Releases the header lock. number receives
    // the message number. See base_append_header.
    int append_header(MsgHeader& header, uint16_t& number, RetryRule rule);

    // Releases the locks and closes both files.
    void close();

    File& header_file() { return kdata_; }
    File& text_file() { return ktext_; }

private:
    File kdata_;
    File ktext_;
    RangeLock header_lock_;
    RangeLock text_lock_;
    uint32_t text_offset_ = 0;
    uint32_t text_bytes_ = 0;
    uint32_t text_limit_ = max_text_bytes;
    bool text_ended_ = false;
};
