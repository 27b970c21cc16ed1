#pragma once
// The sequential header scan behind the searches, thread following and the personal-mail
// walk: the area's header file is opened once and read in blocks of at least 64 KiB (the
// whole rest of the range when that is smaller); the filter sees every record in scan
// order, as a view of its record that decodes the fields the filter asks for, and may
// probe the first 512 bytes of its text. The keyboard is polled between
// blocks (at most every 10 ms, see header_scan.cpp): a blank or ESC ends the scan.
#include "base/header_view.h"
#include "base/msg_header.h"
#include "base/text_probe.h"

#include <cstdint>
#include <functional>

enum class ScanDirection { forward, backward };

enum class ScanOutcome {
    found,      // the filter accepted msg
    not_found,  // every message of the range was passed over
    stopped,    // a blank or ESC was typed
    failed,     // a file error, already reported in a box
};

struct ScanResult {
    ScanOutcome outcome = ScanOutcome::not_found;
    uint16_t msg = 0;   // the message found
    MsgHeader header;   // its header
};

// Returns true for a matching message. probe.read gives the start of its text. A filter
// may take the header as a const MsgHeader& instead of the view: it is then decoded for
// every record.
using ScanFilter = std::function<bool(uint16_t msg, const HeaderView& header, TextProbe& probe)>;

// The records of one block: 345 of 190 bytes, just over 64 KiB, so that the reads cost
// next to nothing beside the work on the records.
inline constexpr unsigned scan_block_records = (64 * 1024 + msg_header_size - 1) / msg_header_size;

class ScanText;

// Scans area forward from message start to the last one, or backward from start down to
// message 1 (a start above the last message begins at the last). window_title names the
// caller's scan box (" Link Scanning "), where a failed text read is reported. texts, when
// given, is the reader of whole texts the filter uses; it lets go of the text file after
// every block.
ScanResult header_scan(uint16_t area, uint16_t start, ScanDirection direction, const ScanFilter& filter,
                       const char* window_title = nullptr, ScanText* texts = nullptr);
