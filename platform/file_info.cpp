#include "platform/file_info.h"

#include "platform/path_resolve.h"

#include <sys/stat.h>

FileInfo file_info(const std::string& name)
{
    FileInfo info;
    struct stat st {};
    if (stat(path_resolve(name).c_str(), &st) != 0)
        return info;
    info.exists = true;
    info.is_dir = S_ISDIR(st.st_mode);
    info.is_device = S_ISCHR(st.st_mode);
    info.size = st.st_size;
    info.mtime = st.st_mtime;
    info.ctime = st.st_ctime;
    return info;
}
