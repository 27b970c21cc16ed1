#include "nntp/groups.h"

#include "core/area_record.h"
#include "core/config.h"

#include <algorithm>
#include <cctype>

namespace {

std::vector<NntpGroup>& table()
{
    static std::vector<NntpGroup> groups;
    return groups;
}

std::string group_name_of(const std::string& tag)
{
    std::string name;
    for (char c : tag) {
        const auto b = static_cast<unsigned char>(c);
        const bool plain = b > 0x20 && b < 0x7f && std::string_view(",*!?[\\]").find(c) == std::string_view::npos;
        name += plain ? static_cast<char>(std::tolower(b)) : '_';
    }
    return name.empty() ? std::string("_") : name;
}

bool same_name(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool area_holds_netmail(uint16_t number, uint32_t attributes)
{
    return (attributes & (area_net | area_alternate)) || (config.net_board != 0 && number == config.net_board) ||
           (config.alt_board != 0 && number == config.alt_board);
}

void nntp_groups_build(bool netmail)
{
    std::vector<NntpGroup>& groups = table();
    groups.clear();
    for (const AreaRecord& r : area_table) {
        if (r.number == 0)
            continue;
        const bool personal = area_holds_netmail(r.number, r.attributes) || (r.attributes & area_private);
        if (personal && !netmail)
            continue;
        NntpGroup g;
        g.name = group_name_of(r.name);
        if (nntp_group_find(g.name))
            g.name += "." + std::to_string(r.number);
        if (nntp_group_find(g.name))
            continue;
        g.description = r.description.empty() ? r.name : r.description;
        g.area = r.number;
        g.attributes = r.attributes;
        g.personal = personal;
        g.read_only = (r.attributes & area_read_only) != 0;
        groups.push_back(std::move(g));
    }
}

const std::vector<NntpGroup>& nntp_groups()
{
    return table();
}

const NntpGroup* nntp_group_find(std::string_view name)
{
    for (const NntpGroup& g : table())
        if (same_name(g.name, name))
            return &g;
    return nullptr;
}
