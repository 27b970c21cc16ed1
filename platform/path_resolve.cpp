#include "platform/path_resolve.h"

#include <atomic>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace {

// Entry names of one directory by their letters folded to lower case; of names that
// differ only in case the first one read is kept.
using Names = std::unordered_map<std::string, std::string>;

struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime {};
    // False when the directory changed so shortly before it was read that a later change
    // could still carry the same modification time: such a listing is read again.
    bool settled = false;
    Names names;
};

// A change within this time of a listing may not move the modification time on (file
// systems stamp directories with a coarse clock).
constexpr int64_t settle_ns = 100'000'000;
// Directories kept; past it the cache starts again.
constexpr size_t cache_limit = 64;

std::mutex cache_mutex;
std::unordered_map<std::string, Listing> cache;
std::atomic<uint64_t> listings{0};

thread_local std::unordered_map<std::string, Names>* scan_listings = nullptr;

bool exists(const std::string& path)
{
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

std::string folded(const std::string& name)
{
    std::string f = name;
    for (char& c : f)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return f;
}

Names read_names(const std::string& dir)
{
    Names names;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return names;
    ++listings;
    while (struct dirent* e = readdir(d))
        names.emplace(folded(e->d_name), e->d_name);
    closedir(d);
    return names;
}

int64_t ns_of(const timespec& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string lookup(const Names& names, const std::string& part)
{
    auto it = names.find(folded(part));
    return it == names.end() ? part : it->second;
}

// The entry of dir whose name equals part without regard to case, or part itself. st is
// the directory's status, taken just before.
std::string match_entry(const std::string& dir, const std::string& part, const struct stat& st)
{
    if (scan_listings) {
        auto [it, fresh] = scan_listings->try_emplace(dir);
        if (fresh)
            it->second = read_names(dir);
        const std::string found = lookup(it->second, part);
        // The scan's listing may be older than a deletion.
        return found == part || exists(dir + "/" + found) ? found : part;
    }
    {
        std::lock_guard<std::mutex> lock(cache_mutex);
        auto it = cache.find(dir);
        if (it != cache.end() && it->second.settled && it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
            ns_of(it->second.mtime) == ns_of(st.st_mtim))
            return lookup(it->second.names, part);
    }
    Listing l;
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.mtime = st.st_mtim;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    l.settled = ns_of(now) - ns_of(st.st_mtim) > settle_ns;
    l.names = read_names(dir);
    const std::string found = lookup(l.names, part);
    std::lock_guard<std::mutex> lock(cache_mutex);
    if (cache.size() >= cache_limit && cache.find(dir) == cache.end())
        cache.clear();
    cache[dir] = std::move(l);
    return found;
}

// The same for a directory given as the walk builds it ("" the current one, "/" the root,
// otherwise with its final "/").
std::string match_in(const std::string& walked, const std::string& part)
{
    std::string dir = walked.empty() ? std::string(".") : walked;
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0)
        return part;
    return match_entry(dir, part, st);
}

}  // namespace

PathScan::PathScan() : outermost_(scan_listings == nullptr)
{
    if (outermost_)
        scan_listings = new std::unordered_map<std::string, Names>();
}

PathScan::~PathScan()
{
    if (outermost_) {
        delete scan_listings;
        scan_listings = nullptr;
    }
}

uint64_t path_resolve_listings()
{
    return listings;
}

std::string path_native(const std::string& name)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string path_resolve(const std::string& name)
{
    std::string path = path_native(name);
    if (path.empty() || exists(path))
        return path;
    return path_resolve_missing(path);
}

std::string path_resolve_missing(const std::string& path)
{
    if (path.empty())
        return path;
    // Most often only the last component is missing: its directory is matched once.
    const size_t last_slash = path.find_last_of('/');
    if (last_slash != std::string::npos && last_slash > 0 && last_slash + 1 < path.size()) {
        const std::string dir = path.substr(0, last_slash);
        const std::string part = path.substr(last_slash + 1);
        struct stat st {};
        if (part != "." && part != ".." && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return dir + "/" + match_entry(dir, part, st);
    }

    // Walk the components, matching each missing one without regard to case.
    std::string result;
    size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty()) {
            std::string candidate = result + part;
            if (!exists(candidate) && part != "." && part != "..")
                candidate = result + match_in(result, part);
            result = candidate;
        }
        if (slash == std::string::npos)
            break;
        result += '/';
        pos = slash + 1;
    }
    return result;
}
