#include "base/base_check.h"

#include "platform/file.h"
#include "platform/file_info.h"

#include <vector>

void check_lastread(const std::string& dir, uint16_t total_areas, const AreaCounts& counts,
                    CheckReport& report)
{
    const std::string name = dir + (total_areas == 0 ? "LASTREAD.BB2" : "LASTREAD.BBS");
    const unsigned areas = total_areas == 0 ? 512 : total_areas;
    if (!file_info(name).exists)
        return;
    File file;
    if (file.open(name, FileAccess::read, FileShare::deny_none) != 0) {
        report.unreadable.push_back(name);
        return;
    }
    std::vector<unsigned char> record(size_t{areas} * 2);
    for (uint32_t user = 1;; ++user) {
        const int64_t got = file.read(record.data(), record.size());
        if (got < 0) {
            report.unreadable.push_back(name);
            return;
        }
        // A short last record is how the file ends when a user's record was never
        // written whole; its missing pointers read as 0.
        for (unsigned a = 1; a <= areas && int64_t{a} * 2 <= got; ++a) {
            const uint16_t pointer = static_cast<uint16_t>(record[(a - 1) * 2] | record[(a - 1) * 2 + 1] << 8);
            // Only areas that have base files are known; a pointer of another stays unjudged.
            if (a < counts.size() && counts[a] != UINT32_MAX && pointer > counts[a])
                report.findings.push_back({0, 0,
                                           name.substr(dir.size()) + ": user " + std::to_string(user) + ", area " +
                                               std::to_string(a) + ": pointer " + std::to_string(pointer) +
                                               " past the last message (" + std::to_string(counts[a]) + ")"});
        }
        if (got < static_cast<int64_t>(record.size()))
            return;
    }
}
