/*
 * Describes a file by its name as given, and looks for another spelling only when that one is
 * missing. Any other failure, such as a denied path, also leaves exists false.
 */
#include "platform/file_info.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <sys/stat.h>

FileInfo file_info(const std::string& name)
{
    FileInfo info;
    struct stat st {};
    const std::string path = path_native(name);
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return info;
        const std::string found = path_resolve_missing(path);
        if (found == path || stat(found.c_str(), &st) != 0)
            return info;
    }
    info.exists = true;
    info.is_dir = S_ISDIR(st.st_mode);
    info.is_device = S_ISCHR(st.st_mode);
    info.size = st.st_size;
    info.mtime = st.st_mtime;
    return info;
}
