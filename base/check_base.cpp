/*
 * Finds the areas of a base directory from its file names, checks each one, then compares the
 * last-read pointers with the message counts gathered on the way. Findings collect in the report,
 * and an area that cannot be read does not stop the run.
 */
#include "base/base_check.h"

#include "platform/directory.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// The area number of a name "KDATA.nnn" (any letter case), or 0.
uint16_t kdata_area(const std::string& name)
{
    if (name.size() != 9)
        return 0;
    static const char prefix[] = "KDATA.";
    for (size_t i = 0; i < 6; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != prefix[i])
            return 0;
    unsigned value = 0;
    for (size_t i = 6; i < 9; ++i) {
        const int c = std::tolower(static_cast<unsigned char>(name[i]));
        if (!std::isxdigit(c))
            return 0;
        // The three digits are hexadecimal: KDATA.01F gives 1 * 16 + 15 = 31. KDATA.000 gives 0,
        // the same as no match, and is therefore passed over.
        value = value * 16 + static_cast<unsigned>(std::isdigit(c) ? c - '0' : c - 'a' + 10);
    }
    return static_cast<uint16_t>(value);
}

}  // namespace

std::vector<uint16_t> base_area_numbers(const std::string& dir)
{
    std::vector<uint16_t> areas;
    for (const std::string& name : directory_list(dir))
        if (const uint16_t area = kdata_area(name))
            areas.push_back(area);
    // KDATA.00A and kdata.00a can both exist and give area 10 twice; unique removes only
    // neighbours, so the sort must come first.
    std::sort(areas.begin(), areas.end());
    areas.erase(std::unique(areas.begin(), areas.end()), areas.end());
    return areas;
}

void check_base(const std::string& dir, uint16_t total_areas, CheckReport& report)
{
    const std::vector<uint16_t> areas = base_area_numbers(dir);

    // Three hex digits reach 4095, so each area number has a slot. UINT32_MAX marks an area
    // without a count, which check_lastread leaves unjudged.
    AreaCounts counts(4096, UINT32_MAX);
    for (uint16_t area : areas) {
        const long count = check_area(dir, area, report);
        if (count >= 0) {
            counts[area] = static_cast<uint32_t>(count);
            ++report.areas;
        }
    }
    check_lastread(dir, total_areas, counts, report);
}
