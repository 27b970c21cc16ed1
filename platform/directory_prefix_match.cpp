/*
 * Finds regular files by the start of their names and returns them sorted, since readdir promises
 * no order.
 */
#include "platform/directory_prefix_match.h"

#include <algorithm>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

std::vector<std::string> directory_prefix_match(const std::string& directory, const std::string& prefix)
{
    std::vector<std::string> found;
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir)
        return found;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // With the prefix "ab", both "AB.TXT" and "abc" pass, while "a" is too short.
        if (name.size() < prefix.size() || strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0)
            continue;
        // Joined without a slash, so directory must bring its own separator: "in/" and "x.pkt"
        // give "in/x.pkt".
        const std::string full = directory + name;
        struct stat st {};
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            found.push_back(full);
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}
