#include "platform/directory_lock.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DirectoryLock::~DirectoryLock()
{
    release();
}

int DirectoryLock::acquire(const std::string& path)
{
    release();
    // flock works on a directory opened for reading, so even a read-only one can be held.
    const int fd = ::open(path_resolve(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? EBUSY : err;
    }
    fd_ = fd;
    return 0;
}

void DirectoryLock::release()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
