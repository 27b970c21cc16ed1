/*
 * Flushes a directory's entries to disk through a short-lived descriptor; an empty path means the
 * current directory.
 */
#include "platform/directory.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int directory_sync(const std::string& path)
{
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}
