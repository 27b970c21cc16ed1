#include "base/header_scan.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"
#include "base/scan_text.h"
#include "platform/clock.h"
#include "ui/key_get.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// The keyboard is polled before the first block and then before every block that starts
// at least this long after the last poll: a blank or ESC still ends the scan at once as
// far as anybody can tell, and the poll, which gives up the time slice, does not cost
// more than the scan itself.
constexpr uint64_t poll_interval_ms = 10;

bool stop_requested(uint64_t& last_poll, bool first)
{
    const uint64_t now = clock_now_ms();
    if (!first && now - last_poll < poll_interval_ms)
        return false;
    last_poll = now;
    if (!key_ready())
        return false;
    const int key = key_get();
    return key == ' ' || key == 27;
}

}  // namespace

ScanResult header_scan_blocks(uint16_t area, uint16_t start, ScanDirection direction, const ScanBlockVisitor& visit,
                              const char* window_title, ScanText* texts, uint32_t budget_ms)
{
    const uint64_t began = clock_now_ms();
    ScanResult result;
    File f;
    bool waited = false;
    const int err = base_open(f, kdata_file_name(area), FileAccess::read, 0, {2, 1000}, [&] {
        status_box(" Awaiting access ");
        waited = true;
    });
    if (err != 0) {
        error_box(err == EACCES ? " Can't get access " : " Can't open datafile ");
        result.outcome = ScanOutcome::failed;
        return result;
    }
    if (waited)
        status_close();

    const int64_t size = f.size();
    const uint32_t count = static_cast<uint32_t>(std::min<int64_t>(std::max<int64_t>(size, 0) / msg_header_size, UINT16_MAX));
    const bool forward = direction == ScanDirection::forward;
    uint32_t next = start;
    if (forward) {
        next = std::max<uint32_t>(next, 1);
        if (next > count)
            return result;
    } else {
        next = std::min(next, count);
        if (next == 0)
            return result;
    }

    TextProbe probe(area, window_title);
    // No larger than the records the scan can reach: small areas are the common case of
    // the walks over every area.
    const uint32_t reach = forward ? count - next + 1 : next;
    std::vector<unsigned char> block(static_cast<size_t>(std::min(scan_block_records, reach)) * msg_header_size);
    int64_t position = 0;  // of the file; a forward scan reads on without seeking
    uint64_t last_poll = 0;
    for (bool first_block = true;; first_block = false) {
        if (budget_ms != 0 ? !first_block && clock_now_ms() - began >= budget_ms
                           : stop_requested(last_poll, first_block)) {
            result.outcome = ScanOutcome::stopped;
            result.resume = static_cast<uint16_t>(next);
            return result;
        }
        // The block's first and last message: from next onwards, or ending at next.
        const uint32_t first = forward ? next : (next > scan_block_records ? next - scan_block_records + 1 : 1);
        const uint32_t last = forward ? std::min(count, next + scan_block_records - 1) : next;
        const size_t bytes = static_cast<size_t>(last - first + 1) * msg_header_size;
        const int64_t at = static_cast<int64_t>(first - 1) * msg_header_size;
        if (position != at && f.seek(at, SEEK_SET) != at) {
            error_box(" SEEK ERROR ");
            result.outcome = ScanOutcome::failed;
            return result;
        }
        position = at;
        if (f.read(block.data(), bytes) != static_cast<int64_t>(bytes)) {
            error_box(" READ ERROR ");
            result.outcome = ScanOutcome::failed;
            return result;
        }
        position += static_cast<int64_t>(bytes);
        const uint32_t found = visit(ScanBlock{block.data(), first, last - first + 1, forward}, probe);
        if (found != 0) {
            result.outcome = ScanOutcome::found;
            result.msg = static_cast<uint16_t>(found);
            msg_header_decode(block.data() + static_cast<size_t>(found - first) * msg_header_size, result.header);
            return result;
        }
        if (probe.failed()) {
            result.outcome = ScanOutcome::failed;
            return result;
        }
        if (texts)
            texts->release();
        if (forward ? last >= count : first <= 1)
            return result;
        next = forward ? last + 1 : first - 1;
    }
}
