#include "platform/directory_match.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <sys/stat.h>

bool directory_create(const std::string& path)
{
    const std::string name = path_resolve(path);
    if (mkdir(name.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat st {};
        return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return false;
}
