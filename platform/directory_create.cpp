#include "platform/directory.h"

#include <cerrno>
#include <sys/stat.h>

int directory_create(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}
