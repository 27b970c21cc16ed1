/*
 * Filters a directory's entries first by wildcard, then by a stat that keeps regular files.
 */
#include "platform/directory_match.h"

#include "platform/path_resolve.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

std::vector<std::string> directory_match(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> names;
    const std::string path = dir.empty() ? std::string(".") : path_resolve(dir);
    DIR* d = opendir(path.c_str());
    if (!d)
        return names;
    while (struct dirent* e = readdir(d)) {
        // FNM_PERIOD keeps a leading dot from matching a wildcard: "*" passes over ".profile",
        // ".p*" finds it.
        if (fnmatch(pattern.c_str(), e->d_name, FNM_CASEFOLD | FNM_PERIOD) != 0)
            continue;
        struct stat st {};
        const std::string full = path + "/" + e->d_name;
        // stat follows symbolic links, so a link to a regular file counts as one.
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(e->d_name);
    }
    closedir(d);
    return names;
}
