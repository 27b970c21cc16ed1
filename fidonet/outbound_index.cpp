/*
 * Finds outbound files whatever the case of their names. The first request for a directory reads
 * it into a cached map, whose keys are the real names and their lower-case forms; lookups and
 * listings then work from that map, so a file made later is seen only once add has entered it.
 */
#include "fidonet/export.h"

#include "platform/directory.h"

#include <cctype>

namespace {

std::string lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::unordered_map<std::string, std::string>& OutboundIndex::listing(const std::string& dir)
{
    auto found = dirs_.find(dir);
    if (found != dirs_.end())
        return found->second;
    auto& names = dirs_[dir];
    // Every name under itself first, so that an exact match wins over another spelling.
    const std::vector<std::string> listed = directory_list(dir);
    // emplace never replaces a key, so this pass must come before the lower-case one.
    for (const std::string& name : listed)
        names.emplace(name, name);
    for (const std::string& name : listed)
        names.emplace(lower(name), name);
    return names;
}

std::string OutboundIndex::path(const std::string& dir, const std::string& name)
{
    const auto& names = listing(dir);
    auto found = names.find(name);
    // With 0001002A.OUT on disk, a request for 0001002a.out misses above, matches its lower-case
    // key here and gets the disk's spelling.
    if (found == names.end())
        found = names.find(lower(name));
    return dir + "/" + (found == names.end() ? name : found->second);
}

std::string OutboundIndex::resolve(const std::string& full)
{
    const size_t slash = full.find_last_of('/');
    if (slash == std::string::npos)
        return full;
    return path(full.substr(0, slash), full.substr(slash + 1));
}

std::vector<std::string> OutboundIndex::names(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& [key, name] : listing(dir))
        if (key == name)
            out.push_back(name);  // the other entries are the same names in lower case
    return out;
}

void OutboundIndex::add(const std::string& dir, const std::string& name)
{
    auto& names = listing(dir);
    names.emplace(name, name);
    names.emplace(lower(name), name);
}
