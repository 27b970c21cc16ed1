/*
 * Writes a new file in full or removes it again, refusing a name that is already taken.
 */
#include "platform/file_write_new.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int file_write_new(const std::string& name, const std::string& bytes, bool executable)
{
    const std::string path = path_resolve(name);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, executable ? 0777 : 0666);
    if (fd < 0)
        return errno;
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress becomes EIO, so the loop cannot spin forever.
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0 && error == 0)
        error = errno;
    // Reached only after O_EXCL created the file in this call, so an older file is not deleted
    // here.
    if (error != 0)
        unlink(path.c_str());
    return error;
}
