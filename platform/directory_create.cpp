/*
 * Resolves the path, then makes the directory with mode 0777 less the umask.
 */
#include "platform/directory.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <sys/stat.h>

int directory_create(const std::string& path)
{
    return mkdir(path_resolve(path).c_str(), 0777) == 0 ? 0 : errno;
}
