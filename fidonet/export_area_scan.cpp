#include "fidonet/export.h"

#include "base/range_lock.h"

#include <cstdio>
#include <vector>

namespace {

// imported_text_process sets attr_orphan on echomail, which keeps it from going out again here.
bool exportable(const MsgHeader& h)
{
    return (h.attr & attr_local) && !(h.attr & attr_orphan) && !(h.attr2 & attr2_deleted) &&
           (h.attr2 & (attr2_net | attr2_echo));
}

// One record, as it stands under its lock: the block it was first seen in may be old by
// now. Another program's change made meanwhile is kept, and a message another program
// marked (scanned, deleted) is left as marked.
void scan_record(ExportRun& run, size_t position, File& kdata, File& ktext, uint16_t msg)
{
    const int64_t at = static_cast<int64_t>(msg - 1) * msg_header_size;
    RangeLock lock;
    if (lock.acquire(kdata, at, msg_header_size, lock_retry_rule) != 0) {
        run.problems.push_back("message " + std::to_string(msg) + " of area " + area_table[position].name +
                               " stayed locked by another program; it waits for the next run");
        return;
    }
    unsigned char bytes[msg_header_size];
    if (kdata.read_at(bytes, sizeof bytes, at) != static_cast<int64_t>(sizeof bytes))
        return;
    MsgHeader h;
    msg_header_decode(bytes, h);
    if (h.attr2 & attr2_scanned)
        return;
    if (exportable(h)) {
        export_message(run, position, kdata, ktext, msg, h);
        return;
    }
    h.attr2 |= attr2_scanned;
    msg_header_encode(h, bytes);
    if (kdata.seek(at, SEEK_SET) == at)
        kdata.write(bytes, sizeof bytes);
}

}  // namespace

void export_area_scan(ExportRun& run, size_t position, File& kdata, File& ktext)
{
    // Every record is looked at: one left unscanned by an earlier failure is found again,
    // however many later ones went out since.
    constexpr int64_t block_records = 256;
    const int64_t records = std::min<int64_t>(kdata.size() / msg_header_size, 65535);
    std::vector<unsigned char> block(static_cast<size_t>(block_records) * msg_header_size);
    for (int64_t first = 0; first < records && !run.stopped; first += block_records) {
        const int64_t n = std::min(block_records, records - first);
        const int64_t bytes = n * msg_header_size;
        if (kdata.read_at(block.data(), static_cast<size_t>(bytes), first * msg_header_size) != bytes)
            return;
        for (int64_t i = 0; i < n && !run.stopped; ++i) {
            MsgHeader h;
            msg_header_decode(block.data() + i * msg_header_size, h);
            if (!(h.attr2 & attr2_scanned))
                scan_record(run, position, kdata, ktext, static_cast<uint16_t>(first + i + 1));
        }
    }
}
