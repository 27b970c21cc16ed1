/*
 * Reads and writes one area's column of the last-read file, a table with a record per user and a
 * 16-bit pointer, low byte first, per area. total_areas picks both the file and the record length,
 * so a read and the write that follows it must be given the same value. The repair pass builds on
 * both: it counts an area's headers and pulls back the pointers beyond that count.
 */
#include "mend/mend.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string lastread_name(uint16_t total_areas)
{
    return total_areas == 0 ? "LASTREAD.BB2" : "LASTREAD.BBS";
}

unsigned pointers_a_user(uint16_t total_areas)
{
    return total_areas == 0 ? 512 : total_areas;
}

}  // namespace

std::vector<uint16_t> mend_read_pointers(const std::string& dir, uint16_t total_areas, uint16_t area)
{
    std::vector<uint16_t> pointers;
    const unsigned areas = pointers_a_user(total_areas);
    if (area == 0 || area > areas)
        return pointers;
    File file;
    if (file.open(dir + lastread_name(total_areas), FileAccess::read, FileShare::deny_none) != 0)
        return pointers;
    const int64_t size = file.size();
    const int64_t record = int64_t{areas} * 2;
    if (size <= 0)
        return pointers;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (file.read(bytes.data(), bytes.size()) != size)
        return pointers;
    // Rounded up, so that a short last record still counts as a user. With 200 areas a record is
    // 400 bytes, and 1000 bytes give 3 users: the last one's pointer for area 3 is at 804, but for
    // area 150 it would be at 1098, past the end.
    const int64_t users = (size + record - 1) / record;
    pointers.resize(static_cast<size_t>(users));
    for (int64_t u = 0; u < users; ++u) {
        const int64_t at = u * record + int64_t{area - 1u} * 2;
        // A short last record has its missing pointers at 0.
        if (at + 2 <= size)
            pointers[static_cast<size_t>(u)] = static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
    }
    return pointers;
}

int mend_write_pointers(const std::string& dir, uint16_t total_areas, uint16_t area,
                        const std::vector<uint16_t>& pointers)
{
    const unsigned areas = pointers_a_user(total_areas);
    // An empty vector is what reading gives when there is no last-read file, so having nothing to
    // write counts as success.
    if (pointers.empty() || area == 0 || area > areas)
        return 0;
    File file;
    if (int rc = file.open(dir + lastread_name(total_areas), FileAccess::read_write, FileShare::deny_none); rc != 0)
        return rc;
    const int64_t size = file.size();
    const int64_t record = int64_t{areas} * 2;
    const std::vector<uint16_t> now = mend_read_pointers(dir, total_areas, area);
    for (size_t u = 0; u < pointers.size() && u < now.size(); ++u) {
        const int64_t at = static_cast<int64_t>(u) * record + int64_t{area - 1u} * 2;
        // The file never grows: pointers missing from a short last record are skipped. Those
        // already right are skipped too, so a rerun writes only what is left.
        if (at + 2 > size || now[u] == pointers[u])
            continue;
        const unsigned char bytes[2] = {static_cast<unsigned char>(pointers[u] & 0xff),
                                        static_cast<unsigned char>(pointers[u] >> 8)};
        if (file.seek(at, SEEK_SET) != at || file.write(bytes, 2) != 2)
            return EIO;
    }
    return file.sync();
}

std::vector<std::string> mend_lastread_past_end(const std::string& dir, const MendOptions& options,
                                                const std::vector<uint16_t>& areas, MendStatus& status)
{
    std::vector<std::string> lines;
    for (uint16_t area : areas) {
        char name[16];
        std::snprintf(name, sizeof name, "KDATA.%03x", area);
        File kdata;
        if (kdata.open(dir + name, FileAccess::read, FileShare::deny_none) != 0)
            continue;
        const int64_t size = kdata.size();
        kdata.close();
        if (size < 0)
            continue;
        // Part of a record at the end does not count: 10 headers and a fragment give 10, and a
        // pointer of 12 becomes 10. The cap keeps count within 16 bits, so the cast below loses
        // nothing.
        const uint32_t count = static_cast<uint32_t>(std::min<int64_t>(size / msg_header_size, UINT16_MAX));
        std::vector<uint16_t> pointers = mend_read_pointers(dir, options.total_areas, area);
        bool moved = false;
        for (size_t u = 0; u < pointers.size(); ++u)
            if (pointers[u] > count) {
                lines.push_back(lastread_name(options.total_areas) + ": user " + std::to_string(u + 1) + ", area " +
                                std::to_string(area) + ": pointer " + std::to_string(pointers[u]) +
                                " past the last message (" + std::to_string(count) + ")" +
                                (options.dry_run ? ": would be set to it" : ": set to it"));
                pointers[u] = static_cast<uint16_t>(count);
                moved = true;
            }
        // status is touched only on failure, so the caller must set it beforehand; the remaining
        // areas are still handled.
        if (moved && !options.dry_run && mend_write_pointers(dir, options.total_areas, area, pointers) != 0) {
            lines.push_back("cannot write " + lastread_name(options.total_areas));
            status = MendStatus::io_error;
        }
    }
    return lines;
}
