#pragma once
// The journals that make the toss and the scan exact after a kill at any moment: a small
// file of two slots written in turn, each record with a sequence number and a checksum, so
// that a slot cut off half way leaves the record before it to be read. Records are built
// field by field, little-endian.
#include "platform/file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Runs attempt until it returns anything but busy, once a second, for at most seconds
// more tries (a second run waiting for the first); before_first_pause runs once, before
// the first wait. The last result.
int mail_wait_while(int busy, int seconds, const std::function<int()>& attempt,
                    const std::function<void()>& before_first_pause = {});

// CRC-32 (the polynomial of zip and PNG).
uint32_t mail_crc32(std::string_view bytes, uint32_t crc = 0);

class MailJournal {
public:
    static constexpr int64_t slot_size = 8192;
    // Where the slots end: the toss keeps its list of packets that could not be deleted here.
    static constexpr int64_t slots_end = 2 * slot_size;

    // Opens (creating) the journal, held by this run alone: EACCES while another run holds
    // it, or another errno value. Both slots are allocated when the file is made, so that a
    // record can be written on a full disk.
    int open(const std::string& path);
    void close() { file_.close(); }
    bool is_open() const { return file_.is_open(); }
    // The newest whole record; empty when there is none.
    const std::string& last() const { return last_; }
    // Writes record into the older slot: 0, EINVAL when it does not fit, or an errno value.
    int write(const std::string& record);
    File& file() { return file_; }

private:
    File file_;
    std::string last_;
    uint32_t sequence_ = 0;
};

// A record built field by field.
struct RecordWriter {
    std::string bytes;
    void u8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void u64(uint64_t v);
    void text(std::string_view s);  // a 16-bit length, then the bytes
};

// A record read back; ok() turns false at the first field that runs past the end.
struct RecordReader {
    std::string_view bytes;
    size_t at = 0;
    bool failed = false;
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    std::string text();
    bool ok() const { return !failed; }
};
