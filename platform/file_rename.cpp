/*
 * Renames files, with or without replacing the target, and creates new empty ones, with names
 * passed through path_resolve.
 */
#include "platform/file_rename.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int file_rename(const std::string& from, const std::string& to)
{
    return std::rename(path_resolve(from).c_str(), path_resolve(to).c_str()) == 0 ? 0 : errno;
}

int file_rename_new(const std::string& from, const std::string& to)
{
    const std::string source = path_resolve(from), target = path_resolve(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors mean that the flag or the call is unsupported; others, EEXIST
    // included, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the no-replace rename: a hard link cannot replace either.
    if (link(source.c_str(), target.c_str()) != 0)
        return errno;
    unlink(source.c_str());
    return 0;
}

int file_create_new(const std::string& name)
{
    // O_EXCL makes check and creation one step, so only one of several racing callers succeeds.
    const int fd = open(path_resolve(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}
