/*
 * Wraps the system's directory calls for the working directory and for making, listing and
 * flushing directories. Only directory_create passes its name through path_resolve; the others use
 * the path as given.
 */
#include "platform/directory.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string directory_current()
{
    std::vector<char> buffer(PATH_MAX + 1);
    if (!getcwd(buffer.data(), buffer.size()))
        return std::string();
    return std::string(buffer.data());
}

bool directory_change(const std::string& path)
{
    return !path.empty() && chdir(path.c_str()) == 0;
}

int directory_create(const std::string& path)
{
    return mkdir(path_resolve(path).c_str(), 0777) == 0 ? 0 : errno;
}

std::vector<std::string> directory_list(const std::string& path)
{
    std::vector<std::string> names;
    // The unique_ptr closes the stream on each way out; it does not call closedir when opendir
    // returned null.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.empty() ? "." : path.c_str()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

int directory_sync(const std::string& path)
{
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The result is stored before the descriptor is closed, because close may change errno.
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}
