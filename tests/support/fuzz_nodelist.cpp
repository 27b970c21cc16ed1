// Fuzz entries for the compiled nodelist (NODELIST.IDX with NODELIST.DAT) and the user list
// (FIDOUSER.LST with FIDOUSER.IDX).
#include "support/fuzz_entries.h"
#include "support/fuzz_scratch.h"

#include "core/config.h"
#include "core/globals.h"
#include "nodelist/fido_user.h"
#include "nodelist/node_record.h"
#include "nodelist/nodelist.h"
#include "nodelist/userindex/ascii_case.h"
#include "nodelist/userindex/user_index.h"
#include "platform/codepage.h"
#include "platform/file_info.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The input cut in two at the length its first two bytes give (little-endian, at most the
// rest).
void split_input(const uint8_t* data, size_t size, std::string& first, std::string& second)
{
    const char* rest = reinterpret_cast<const char*>(data) + 2;
    const size_t left = size - 2;
    const size_t cut = std::min<size_t>(data[0] | (data[1] << 8), left);
    first.assign(rest, cut);
    second.assign(rest + cut, left - cut);
}

std::string& scratch(const char* tag)
{
    static std::string dir = fuzz_scratch_dir(tag);
    fuzz_clear_dir(dir);
    fuzz_reset_globals();
    return dir;
}

}  // namespace

bool fuzz_nodelist(const uint8_t* data, size_t size)
{
    if (size < 2)
        return true;
    const std::string& dir = scratch("nodelist");
    std::string idx, dat;
    split_input(data, size, idx, dat);
    fuzz_write_file(dir + "NODELIST.IDX", idx);
    fuzz_write_file(dir + "NODELIST.DAT", dat);
    config.nodelist_dir = dir;
    current_address.zone = 2;

    const uint32_t count = nodelist_load();
    bool ok = count == (idx.size() / node_index_entry_size) && nodelist_count() == count &&
              (count == 0 || nodelist_record_length >= node_record_size);
    uint16_t zone = 0;
    for (uint32_t i = 0; ok && i < std::min<uint32_t>(count, 256); ++i) {
        const NodeIndexEntry e = nodelist_index[i];
        if (e.node == node_zone_start) {
            zone = e.net;
            continue;
        }
        // A node is found at its own entry or at an earlier one with the same address.
        if (node_search(node_list, zone, e.net, static_cast<uint16_t>(e.node))) {
            const NodeIndexEntry& found = nodelist_index[node_cursor];
            ok = node_cursor <= i && found.net == e.net && found.node == e.node && node_cursor_zone == zone;
        } else {
            ok = zone == 0;
        }
        NodeRecord rec;
        const NodeReadResult read = node_record_read(i, rec);
        const uint64_t end = uint64_t{i} * nodelist_record_length + node_record_size;
        ok = ok && (read == node_read_ok) == (end <= dat.size());
        if (read == node_read_ok) {
            unsigned char raw[node_record_size];
            node_record_encode(rec, raw);
            ok = ok && std::memcmp(raw, dat.data() + uint64_t{i} * nodelist_record_length, sizeof raw) == 0;
            const NodeInfoLines lines = node_info_lines(rec, zone, e.net, static_cast<uint16_t>(e.node));
            ok = ok && !lines.address.empty();
        }
    }
    // The host walks of the scanner end, each step moving forward.
    for (uint32_t z = 0; ok && z < std::min<uint32_t>(count, 64); ++z) {
        if (nodelist_index[z].node != node_zone_start)
            continue;
        const uint16_t walk_zone = nodelist_index[z].net;
        uint32_t steps = 0;
        if (node_search(node_list_hosts, walk_zone, 0, 0)) {
            uint32_t last = node_cursor;
            while (ok && node_search(node_list_next_host, walk_zone, 0, 0)) {
                ok = node_cursor > last && ++steps <= count;
                last = node_cursor;
            }
        }
    }
    // The first node shown in its window, as the reader's lookup shows it.
    if (ok && count > 0) {
        codepage_set(437);
        ui_state = UiState{};
        ui_start_headless(80, 25);
        node_lookup(node_show, 0, nodelist_index[0].net, static_cast<uint16_t>(nodelist_index[0].node));
        node_info_close();
        while (ui_state.top)
            win_close();
        ui_stop();
        ui_state = UiState{};
    }
    nodelist_index.clear();
    nodelist_record_length = 0;
    fuzz_reset_globals();
    current_address = NodeAddress();
    return ok;
}

// The first byte's low bit keeps the index as given (its header made to match the list)
// or has it built again from the list; the rest is the index's letter entries and the list.
bool fuzz_userlist(const uint8_t* data, size_t size)
{
    if (size < 3)
        return true;
    const bool keep_index = data[0] & 1;
    const std::string& dir = scratch("userlist");
    std::string entries, list;
    split_input(data + 1, size - 1, entries, list);
    fuzz_write_file(dir + user_list_name, list);
    if (keep_index) {
        const FileInfo info = file_info(dir + user_list_name);
        const auto size32 = static_cast<uint32_t>(info.size);
        const auto mtime32 = static_cast<uint32_t>(info.mtime);
        std::string header(8, '\0');
        for (int i = 0; i < 4; ++i) {
            header[static_cast<size_t>(i)] = static_cast<char>(size32 >> (8 * i));
            header[static_cast<size_t>(4 + i)] = static_cast<char>(mtime32 >> (8 * i));
        }
        fuzz_write_file(dir + user_index_name, header + entries);
    }
    config.nodelist_dir = dir;

    bool ok = true;
    // Names taken from the list's own lines ("smith, john ..." is looked up as John Smith).
    size_t at = 0;
    for (int n = 0; ok && n < 4 && at < list.size(); ++n) {
        const size_t end = std::min(list.find_first_of("\r\n", at), list.size());
        const std::string line = list.substr(at, end - at);
        at = end + 1;
        const size_t comma = line.find(", ");
        std::string name = line.substr(0, std::min<size_t>(line.find("  "), 40));
        if (comma != std::string::npos && comma + 2 <= name.size())
            name = name.substr(comma + 2) + " " + name.substr(0, comma);
        const std::string key = fido_user_key(name);
        File l, x;
        if (!key.empty() && fido_user_files_open(dir, l, x)) {
            std::string found;
            if (fido_user_search(l, x, key, found)) {
                ok = found.size() >= key.size();
                for (size_t i = 0; ok && i < key.size(); ++i)
                    ok = ascii_lower(static_cast<unsigned char>(found[i])) == static_cast<unsigned char>(key[i]);
            }
        }
        l.close();
        x.close();
        NodeAddress address;
        FidoUserLookup(name, address);
        ok = ok && address.domain.size() <= fido_user_domain_max;
    }
    fuzz_reset_globals();
    return ok;
}
