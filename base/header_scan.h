#pragma once
// The sequential header scan behind the searches, thread following and the personal-mail
// walk: the area's header file is opened once and read in blocks of at least 64 KiB (the
// whole rest of the range when that is smaller); the filter sees every record in scan
// order, as a view that decodes the fields the filter asks for, and may probe the first
// 512 bytes of its text. The keyboard is polled between blocks (at most every 10 ms, see
// header_scan.cpp): a blank or ESC ends the scan.
#include "base/header_view.h"
#include "base/msg_header.h"
#include "base/text_probe.h"

#include <cstdint>
#include <functional>

enum class ScanDirection { forward, backward };

enum class ScanOutcome {
    found,      // the filter accepted msg
    not_found,  // every message of the range was passed over
    stopped,    // a blank or ESC was typed, or the time given ran out
    failed,     // a file error, already reported in a box
};

struct ScanResult {
    ScanOutcome outcome = ScanOutcome::not_found;
    uint16_t msg = 0;   // the message found
    MsgHeader header;   // its header
    uint16_t resume = 0; // stopped for the time given: the message to go on from (0: none left)
};

// The records of one block: 345 of 190 bytes, just over 64 KiB, so that the reads cost
// next to nothing beside the work on the records.
inline constexpr unsigned scan_block_records = (64 * 1024 + msg_header_size - 1) / msg_header_size;

class ScanText;

// One block as read: count records of messages first to first + count - 1, in file order.
struct ScanBlock {
    const unsigned char* bytes;
    uint32_t first;
    uint32_t count;
    bool forward;  // the records are visited from the first; else from the last
};

// Visits a block's records in scan order; returns the message found in it, or 0 (also
// once probe.failed() is set, which ends the scan).
using ScanBlockVisitor = std::function<uint32_t(const ScanBlock& block, TextProbe& probe)>;

// The scan with its work on each block given: header_scan below fills it in.
// With budget_ms, the keyboard is left to the caller and the scan stops once that much
// time has gone, after a whole block, telling where to go on.
ScanResult header_scan_blocks(uint16_t area, uint16_t start, ScanDirection direction, const ScanBlockVisitor& visit,
                              const char* window_title, ScanText* texts, uint32_t budget_ms = 0);

// Scans area forward from message start to the last one, or backward from start down to
// message 1 (a start above the last message begins at the last). window_title names the
// caller's scan box (" Link Scanning "), where a failed text read is reported. texts, when
// given, is the reader of whole texts the filter uses; it lets go of the text file after
// every block.
//
// filter(msg, header, probe) returns true for a matching message; header is the record's
// HeaderView, probe.read gives the start of its text. A filter may take the header as a
// const MsgHeader& instead: it is then decoded for every record. The filter is called
// inline, not through a function object: a scan of a large area calls it for every
// record, and beside a filter that tests a field or two the call would cost as much as
// reading the file.
template <class Filter>
ScanResult header_scan(uint16_t area, uint16_t start, ScanDirection direction, Filter&& filter,
                       const char* window_title = nullptr, ScanText* texts = nullptr, uint32_t budget_ms = 0)
{
    const ScanBlockVisitor visit = [&filter](const ScanBlock& block, TextProbe& probe) -> uint32_t {
        HeaderView header;
        for (uint32_t i = 0; i < block.count; ++i) {
            const uint32_t k = block.forward ? i : block.count - 1 - i;
            header.point_at(block.bytes + static_cast<size_t>(k) * msg_header_size);
            const uint32_t msg = block.first + k;
            if (filter(static_cast<uint16_t>(msg), static_cast<const HeaderView&>(header), probe))
                return msg;
            if (probe.failed())
                return 0;
        }
        return 0;
    };
    return header_scan_blocks(area, start, direction, visit, window_title, texts, budget_ms);
}
