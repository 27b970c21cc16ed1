/*
 * Reads an area's header records in blocks of 256 and sorts out those not yet scanned: exportable
 * ones go to export_message, the others are marked scanned on the spot.
 */
#include "fidonet/export.h"

#include <cstdio>
#include <vector>

namespace {

// imported_text_process sets attr_orphan on echomail, which keeps it from going out again here.
bool exportable(const MsgHeader& h)
{
    return (h.attr & attr_local) && !(h.attr & attr_orphan) && !(h.attr2 & attr2_deleted) &&
           (h.attr2 & (attr2_net | attr2_echo));
}

}  // namespace

void export_area_scan(ExportRun& run, size_t position, File& kdata, File& ktext)
{
    // Every record is looked at: one left unscanned by an earlier failure is found again,
    // however many later ones went out since.
    constexpr int64_t block_records = 256;
    // Message numbers are 16 bits wide, hence the limit; the division drops an incomplete record
    // at the end.
    const int64_t records = std::min<int64_t>(kdata.size() / msg_header_size, 65535);
    std::vector<unsigned char> block(static_cast<size_t>(block_records) * msg_header_size);
    for (int64_t first = 0; first < records; first += block_records) {
        const int64_t n = std::min(block_records, records - first);
        const int64_t bytes = n * msg_header_size;
        // The seek is needed for each block, since marking a header moves the position in kdata.
        if (kdata.seek(first * msg_header_size, SEEK_SET) < 0 || kdata.read(block.data(), static_cast<size_t>(bytes)) != bytes)
            return;
        for (int64_t i = 0; i < n; ++i) {
            MsgHeader h;
            msg_header_decode(block.data() + i * msg_header_size, h);
            if (h.attr2 & attr2_scanned)
                continue;
            // Numbers count from 1: the third record of the second block is 256 + 2 + 1 = 259.
            const auto msg = static_cast<uint16_t>(first + i + 1);
            if (exportable(h)) {
                // The result is not needed: on success export_message writes the marked header
                // itself.
                export_message(run, position, kdata, ktext, msg, h);
                continue;
            }
            h.attr2 |= attr2_scanned;
            unsigned char out[msg_header_size];
            msg_header_encode(h, out);
            if (kdata.seek(static_cast<int64_t>(msg - 1) * msg_header_size, SEEK_SET) >= 0)
                kdata.write(out, sizeof out);
        }
    }
}
