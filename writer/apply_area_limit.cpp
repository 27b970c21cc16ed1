#include "writer/compose_steps.h"

#include "base/base_retry.h"
#include "platform/file.h"

#include <cstdio>
#include <vector>

bool apply_area_limit(File& kdata, uint16_t limit)
{
    const int64_t size = kdata.size();
    if (limit == 0 || size < msg_header_size)
        return true;
    const size_t records = static_cast<size_t>(size / msg_header_size);
    std::vector<unsigned char> bytes(records * msg_header_size);
    if (kdata.seek(0, SEEK_SET) != 0 || kdata.read(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size()))
        return false;
    size_t live = 0;
    for (size_t i = 0; i < records; ++i) {
        MsgHeader h;
        msg_header_decode(&bytes[i * msg_header_size], h);
        live += (h.attr2 & attr2_deleted) ? 0 : 1;
    }
    // The oldest messages go first; one marked Keep is never touched.
    for (size_t i = 0; i < records && live > limit; ++i) {
        MsgHeader h;
        msg_header_decode(&bytes[i * msg_header_size], h);
        if (h.attr2 & (attr2_deleted | attr2_keep))
            continue;
        const int64_t at = static_cast<int64_t>(i) * msg_header_size;
        if (!base_retry(lock_retry_rule, [&] { return kdata.lock(at, msg_header_size) == 0; }))
            return false;
        // The record as it is now: another program may have changed it meanwhile.
        unsigned char record[msg_header_size];
        bool done = kdata.seek(at, SEEK_SET) == at && kdata.read(record, sizeof record) == static_cast<int64_t>(sizeof record);
        if (done) {
            msg_header_decode(record, h);
            if (h.attr2 & attr2_deleted) {
                --live;
            } else if (!(h.attr2 & attr2_keep)) {
                h.attr2 |= attr2_deleted;
                msg_header_encode(h, record);
                done = kdata.seek(at, SEEK_SET) == at && kdata.write(record, sizeof record) == static_cast<int64_t>(sizeof record);
                if (done)
                    --live;
            }
        }
        kdata.unlock(at, msg_header_size);
        if (!done)
            return false;
    }
    return true;
}
