/*
 * Creates an empty file with O_EXCL, which makes test and creation one step, so only one of
 * several racing callers succeeds.
 */
#include "platform/file_rename.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int file_create_new(const std::string& name)
{
    const int fd = open(path_resolve(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}
