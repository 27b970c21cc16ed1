/*
 * Turns a name as typed into the name on disk. The whole path is tried first; only when that fails
 * is it rebuilt component by component, each missing part being looked up in the directory
 * resolved so far.
 */
#include "platform/path_resolve.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool exists(const std::string& path)
{
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals part without regard to case, or part itself.
std::string match_entry(const std::string& dir, const std::string& part)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return part;
    std::string found = part;
    while (struct dirent* e = readdir(d)) {
        // The first entry readdir yields wins when several differ only in case.
        if (strcasecmp(e->d_name, part.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

}  // namespace

std::string path_resolve(const std::string& name)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty() || exists(path))
        return path;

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
            // With "boards/main" on disk, "Boards\MAIN" becomes "boards" and then "boards/main"; a
            // part without a match stays as typed.
            if (!exists(candidate) && part != "." && part != "..")
                candidate = result + match_entry(result, part);
            result = candidate;
        }
        if (slash == std::string::npos)
            break;
        result += '/';
        pos = slash + 1;
    }
    return result;
}
