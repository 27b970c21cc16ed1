#include "nntp/commands.h"

#include <string>

namespace {

std::string group_line(const GroupCounts& n, const NntpGroup& g)
{
    return std::to_string(n.count) + " " + std::to_string(n.low) + " " + std::to_string(n.high) + " " + g.name;
}

// Selects the group named: its counts, and its first article as the current one.
const NntpGroup* select_group(Session& s, const std::string& name, GroupCounts& counts)
{
    const NntpGroup* g = nntp_group_find(name);
    if (!g) {
        s.reply(411, "No such newsgroup");
        return nullptr;
    }
    if (group_counts(*g, counts) != 0) {
        s.reply(403, "The area's header file cannot be read now");
        return nullptr;
    }
    s.group = g;
    s.article = counts.count ? counts.low : 0;
    return g;
}

}  // namespace

void cmd_group(Session& s, const NntpCommand& c)
{
    GroupCounts counts;
    if (const NntpGroup* g = select_group(s, c.args[0], counts))
        s.reply(211, group_line(counts, *g));
}

void cmd_listgroup(Session& s, const NntpCommand& c)
{
    const NntpGroup* g = s.group;
    GroupCounts counts;
    if (!c.args.empty()) {
        g = select_group(s, c.args[0], counts);
        if (!g)
            return;
    } else if (!g) {
        s.reply(412, "No newsgroup selected");
        return;
    } else if (group_counts(*g, counts) != 0) {
        s.reply(403, "The area's header file cannot be read now");
        return;
    } else {
        s.article = counts.count ? counts.low : 0;
    }
    ArticleRange range{1, UINT32_MAX};
    if (c.args.size() == 2 && !parse_range(c.args[1], range)) {
        s.reply(501, "Syntax error in range");
        return;
    }
    std::vector<uint16_t> numbers;
    if (group_numbers(*g, range, numbers) != 0) {
        s.reply(403, "The area's header file cannot be read now");
        return;
    }
    s.reply(211, group_line(counts, *g) + " list follows");
    for (uint16_t n : numbers)
        s.send_line(std::to_string(n));
    s.end_block();
}
