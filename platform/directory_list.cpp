/*
 * Collects the entry names of a directory, reading the current one when path is empty.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <memory>

std::vector<std::string> directory_list(const std::string& path)
{
    std::vector<std::string> names;
    // The deleter closes the directory on each return; unique_ptr skips it when opendir gave null.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.empty() ? "." : path.c_str()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}
