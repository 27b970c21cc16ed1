#include "nntp/groups.h"

#include "base/header_blocks.h"
#include "base/kdata_file_name.h"
#include "core/user_names.h"
#include "platform/file_info.h"

#include <algorithm>

namespace {

// The header scan of a group; a missing header file is an empty group.
int scan(const NntpGroup& group, uint32_t first, uint32_t last, const HeaderVisit& visit)
{
    if (!file_info(kdata_file_name(group.area)).exists)
        return 0;
    return header_blocks_scan(group.area, first, last, visit);
}

}  // namespace

bool group_serves(const NntpGroup& group, const HeaderView& header)
{
    if (header.attr2() & attr2_deleted)
        return false;
    return !group.personal || is_user_name(header.from().str()) || is_user_name(header.to().str());
}

int group_counts(const NntpGroup& group, GroupCounts& out)
{
    out = GroupCounts();
    const FileInfo info = file_info(kdata_file_name(group.area));
    const auto records = static_cast<uint32_t>(std::min<int64_t>(info.size / msg_header_size, UINT16_MAX));
    const int rc = scan(group, 1, records, [&](uint16_t msg, const HeaderView& h) {
        if (group_serves(group, h)) {
            if (out.count == 0)
                out.low = msg;
            ++out.count;
        }
        return true;
    });
    // Messages appended while the scan ran are counted in the next one.
    out.high = records;
    if (out.count == 0)
        out.low = out.high + 1;
    return rc;
}

std::string group_active_line(const NntpGroup& group)
{
    GroupCounts n;
    if (group_counts(group, n) != 0)
        n = GroupCounts();
    return group.name + " " + std::to_string(n.high) + " " + std::to_string(n.low) + " " + (group.read_only ? "n" : "y");
}

int group_numbers(const NntpGroup& group, ArticleRange range, std::vector<uint16_t>& out, size_t limit)
{
    out.clear();
    if (range.low == 0)
        range.low = 1;
    if (range.high < range.low || limit == 0)
        return 0;
    return scan(group, range.low, std::min<uint32_t>(range.high, UINT16_MAX), [&](uint16_t msg, const HeaderView& h) {
        if (group_serves(group, h))
            out.push_back(msg);
        return out.size() < limit;
    });
}

uint16_t group_step(const NntpGroup& group, uint32_t number, bool forward)
{
    uint16_t found = 0;
    if (forward) {
        scan(group, number + 1, UINT16_MAX, [&](uint16_t msg, const HeaderView& h) {
            if (group_serves(group, h))
                found = msg;
            return found == 0;
        });
    } else if (number > 1) {
        scan(group, 1, number - 1, [&](uint16_t msg, const HeaderView& h) {
            if (group_serves(group, h))
                found = msg;
            return true;
        });
    }
    return found;
}

bool group_has(const NntpGroup& group, uint32_t number)
{
    if (number == 0 || number > UINT16_MAX)
        return false;
    bool served = false;
    scan(group, number, number, [&](uint16_t, const HeaderView& h) {
        served = group_serves(group, h);
        return false;
    });
    return served;
}
