/*
 * Tries the name as given, then joined to each directory of the list, and returns the first hit.
 * Each candidate passes through path_resolve, so the result may differ in letter case from the
 * name asked for.
 */
#include "platform/path_search.h"

#include "platform/path_resolve.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

bool is_file(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to a regular file qualifies while a directory does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string path_search(const std::string& name, const char* env_var)
{
    if (name.empty())
        return {};
    std::string here = path_resolve(name);
    if (is_file(here))
        return here;
    const char* list = env_var ? std::getenv(env_var) : nullptr;
    if (!list)
        return {};
    std::string dirs = list;
    size_t pos = 0;
    while (pos <= dirs.size()) {
        size_t end = dirs.find(':', pos);
        std::string dir = dirs.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Empty entries are skipped: "/a::/b" searches only /a and /b.
        if (!dir.empty()) {
            if (dir.back() != '/' && dir.back() != '\\')
                dir += '/';
            std::string candidate = path_resolve(dir + name);
            if (is_file(candidate))
                return candidate;
        }
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return {};
}
