#include "maint/breakdown.h"

#include <algorithm>

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view key)
{
    std::string out(key);
    for (char& c : out)
        c = lower(c);
    return out;
}

}  // namespace

void Tally::add(std::string_view key)
{
    auto [it, inserted] = index.try_emplace(lowered(key), entries.size());
    if (inserted)
        entries.push_back({std::string(key), 0});
    ++entries[it->second].count;
}

void Tally::sort()
{
    // Keys are unique without regard to case, so the key order is total; the stable pass
    // by count keeps it among equal counts.
    std::sort(entries.begin(), entries.end(),
              [](const TallyEntry& a, const TallyEntry& b) { return lowered(a.key) < lowered(b.key); });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TallyEntry& a, const TallyEntry& b) { return a.count > b.count; });
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        index.emplace(lowered(entries[i].key), i);
}

uint32_t Tally::total() const
{
    uint32_t sum = 0;
    for (const TallyEntry& e : entries)
        sum += e.count;
    return sum;
}
