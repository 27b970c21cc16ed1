/*
 * Builds the new content in a temporary file and renames it into place. The first error is kept in
 * one variable that skips the steps after it, while the close still runs and the temporary file is
 * removed.
 */
#include "platform/file_replace.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace {

// The umask read without changing it (umask() would change it for every thread a moment).
mode_t process_umask()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            std::string value;
            status >> value;
            // The value is octal text: "0022" becomes 022.
            return static_cast<mode_t>(std::strtoul(value.c_str(), nullptr, 8));
        }
    }
    return 022;
}

} // namespace

int file_replace(const std::string& name, const std::string& bytes)
{
    const std::string path = path_resolve(name);
    const size_t slash = path.rfind('/');
    // Keeps the slash, so "a/b" gives "a/"; a rename needs both files on one file system.
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string pattern = dir + ".pmtmpXXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return errno;
    struct stat old;
    mode_t mode;
    if (stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // With a umask of 022 this gives 0644.
        mode = 0666 & ~process_umask();
    }
    // mkstemp creates the file as 0600, so the wanted mode is set explicitly.
    int error = fchmod(fd, mode) == 0 ? 0 : errno;
    size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the new name does not go to data still unwritten after a
    // crash.
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temp.data(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temp.data());
    return error;
}
