#include "nodelist/nodelist.h"

#include "core/globals.h"
#include "nodelist/node_record.h"
#include "nodelist/userindex/little_endian.h"
#include "platform/file.h"
#include "platform/file_info.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// The index is read in pieces of at most this many bytes (a whole number of entries).
constexpr size_t read_chunk = 32764;

}  // namespace

uint32_t nodelist_load()
{
    nodelist_index.clear();
    nodelist_index.shrink_to_fit();
    nodelist_record_length = 0;
    node_cursor = 0;
    node_cursor_zone = 0;
    if (!config.nodelist_dir)
        return 0;
    const std::string idx_name = *config.nodelist_dir + "NODELIST.IDX";
    const std::string dat_name = *config.nodelist_dir + "NODELIST.DAT";

    const FileInfo idx = file_info(idx_name);
    if (!idx.exists || idx.is_dir)
        return 0;
    const int64_t entries = idx.size / node_index_entry_size;
    if (entries <= 0 || entries > std::numeric_limits<uint32_t>::max())
        return 0;
    const FileInfo dat = file_info(dat_name);
    if (!dat.exists || dat.is_dir)
        return 0;
    // A data file shorter than the index needs keeps the full record length, so that the
    // entries it lacks read short and report an error instead of showing a neighbour's
    // bytes.
    const auto record_length = static_cast<uint32_t>(
        std::clamp<int64_t>(dat.size / entries, node_record_size, std::numeric_limits<uint32_t>::max()));

    std::vector<NodeIndexEntry> table;
    File f;
    try {
        table.resize(static_cast<size_t>(entries));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (f.open(idx_name, FileAccess::read, FileShare::deny_none) != 0)
        return 0;
    unsigned char chunk[read_chunk];
    size_t done = 0;
    while (done < table.size()) {
        const size_t want = std::min(table.size() - done, read_chunk / node_index_entry_size);
        const int64_t got = f.read(chunk, want * node_index_entry_size);
        if (got != static_cast<int64_t>(want * node_index_entry_size))
            return 0;
        for (size_t k = 0; k < want; ++k) {
            const unsigned char* p = chunk + k * node_index_entry_size;
            table[done + k].node = static_cast<int16_t>(get_le16(p));
            table[done + k].net = get_le16(p + 2);
        }
        done += want;
    }
    nodelist_index = std::move(table);
    nodelist_record_length = record_length;
    return nodelist_count();
}
