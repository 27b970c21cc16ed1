/*
 * Reads an area's header records in ascending blocks and hands them to a callback. The block
 * overload opens the file, clamps the range and reads; the per-message overload wraps its visitor
 * in a block visitor and passes the result code through.
 */
#include "base/header_blocks.h"

#include "base/base_open.h"
#include "base/header_scan.h"
#include "base/kdata_file_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

int header_blocks_scan(uint16_t area, uint32_t first, uint32_t last, const HeaderBlockVisit& visit)
{
    File f;
    const int err = base_open(f, kdata_file_name(area), FileAccess::read, 0, {10, 1000});
    if (err == EACCES)
        return 1;
    if (err != 0)
        return 2;
    const int64_t size = f.size();
    // A trailing partial record is dropped: 400 bytes hold 2 records. The cap keeps message
    // numbers within uint16_t.
    const uint32_t count = static_cast<uint32_t>(std::min<int64_t>(std::max<int64_t>(size, 0) / msg_header_size, UINT16_MAX));
    last = std::min(last, count);
    first = std::max<uint32_t>(first, 1);
    // An empty file ends here too (first 1, last 0), before last - first + 1 could wrap.
    if (first > last)
        return 0;

    // Blocks as large as the reader's scan takes, no larger than the records asked for.
    const uint32_t block_records = std::min(scan_block_records, last - first + 1);
    std::vector<unsigned char> block(static_cast<size_t>(block_records) * msg_header_size);
    const int64_t start = static_cast<int64_t>(first - 1) * msg_header_size;
    if (f.seek(start, SEEK_SET) != start)
        return 11;
    for (uint32_t msg = first; msg <= last;) {
        // Messages 1 to 400 come as 345, then 55.
        const uint32_t n = std::min(block_records, last - msg + 1);
        const size_t bytes = static_cast<size_t>(n) * msg_header_size;
        if (f.read(block.data(), bytes) != static_cast<int64_t>(bytes))
            return 11;
        // Stopping early also returns 0, so a caller that must tell the difference has to note it
        // in its visitor.
        if (!visit(msg, block.data(), n))
            return 0;
        msg += n;
    }
    return 0;
}

int header_blocks_scan(uint16_t area, uint32_t first, uint32_t last, const HeaderVisit& visit)
{
    // One view serves all records, so a visitor must not keep the reference: it moves on, and the
    // next read overwrites the bytes.
    HeaderView header;
    return header_blocks_scan(area, first, last, [&](uint32_t msg, const unsigned char* records, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            header.point_at(records + static_cast<size_t>(i) * msg_header_size);
            if (!visit(static_cast<uint16_t>(msg + i), header))
                return false;
        }
        return true;
    });
}
