/*
 * Wraps a Unix descriptor in a handle with share modes and byte-range locks. Opening places share
 * markers as locks from share_base up, looks for conflicting ones of other handles, compares the
 * file with the name, and only then truncates and stores the descriptor, so a failed open leaves
 * the handle closed. Range locks live in the same lock space as the markers and are therefore
 * confined to the bytes below share_base. Reads and writes loop over partial transfers and
 * interrupted calls.
 */
#include "platform/file.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Reserved bytes of the share-mode emulation. Every handle takes shared locks on the
// markers of the access it has and the access it denies; an open then fails when another
// handle holds a marker its own wishes conflict with. Markers are set before they are
// checked, so two racing opens may both fail but never both succeed.
constexpr off_t share_base = static_cast<off_t>(1) << 62;
// The values are byte offsets from share_base: deny_write is the byte at 2^62 + 3. The wants array
// in take_share_markers follows the same order, so the two must change together.
enum ShareMarker : off_t { have_read = 0, have_write = 1, deny_read = 2, deny_write = 3 };

// Sets or clears a lock without waiting. The lock belongs to this open of the file, not to the
// process, so two handles of one process conflict as well. The struct is zeroed because these lock
// commands require l_pid to be 0.
bool set_lock(int fd, short type, off_t start, off_t length)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool held_by_other(int fd, off_t start, off_t length)
{
    struct flock fl {};
    // A write lock is only probed for, not placed. It would conflict with shared locks too, so a
    // marker set by another open is found, while locks held through fd itself are not reported.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}

bool take_share_markers(int fd, bool reads, bool writes, bool denies_read, bool denies_write)
{
    const bool wants[4] = {reads, writes, denies_read, denies_write};
    for (off_t m = 0; m < 4; ++m)
        if (wants[m] && !set_lock(fd, F_RDLCK, share_base + m, 1))
            return errno == EBADF;  // a write-only handle cannot hold markers; let it pass
    // Each wish is checked against its opposite. A reader that denies writing holds bytes 0 and 3
    // and looks at deny_read and have_write; if another handle writes, byte 1 is locked and the
    // open is refused.
    if (reads && held_by_other(fd, share_base + deny_read, 1))
        return false;
    if (writes && held_by_other(fd, share_base + deny_write, 1))
        return false;
    if (denies_read && held_by_other(fd, share_base + have_read, 1))
        return false;
    if (denies_write && held_by_other(fd, share_base + have_write, 1))
        return false;
    return true;
}

FileStamp stamp_of(const struct stat& st)
{
    FileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    // 2 s and 5 ns give 2000000005. The seconds are widened first so that the product is computed
    // in 64 bits.
    s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// True when the name no longer leads to the file opened: it was renamed over (the message
// base mender puts rebuilt files in place that way) between the open and the share check.
bool replaced_meanwhile(int fd, const std::string& path)
{
    struct stat opened {}, named {};
    if (fstat(fd, &opened) != 0 || stat(path.c_str(), &named) != 0)
        return true;
    // Both numbers are needed: an inode number is unique only within its device.
    return opened.st_ino != named.st_ino || opened.st_dev != named.st_dev;
}

}  // namespace

File::~File()
{
    close();
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept
{
    // Without this test, moving a handle onto itself would close its own file.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int File::open(const std::string& name, FileAccess access, FileShare share, unsigned flags)
{
    // A file still open in this handle is given up first, even if the new open then fails.
    close();
    const auto open_as = [access](const std::string& path, int oflags) {
        if (access == FileAccess::read)
            return ::open(path.c_str(), oflags | O_RDONLY, 0666);
        // Write handles are opened for reading too where the permissions allow it, so
        // that they can hold their share markers.
        int fd = ::open(path.c_str(), oflags | O_RDWR, 0666);
        if (fd < 0 && errno == EACCES && access == FileAccess::write)
            fd = ::open(path.c_str(), oflags | O_WRONLY, 0666);
        return fd;
    };
    // The name as given is tried first; only a missing one is looked up in other cases,
    // and created (when asked) under the name found.
    const std::string path = path_native(name);
    int fd = open_as(path, O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // The lookup may change errno, so ENOENT is set again below when there is nothing further
        // to open.
        const std::string found = path_resolve_missing(path);
        if (found != path || (flags & file_create))
            fd = open_as(found, O_CLOEXEC | ((flags & file_create) ? O_CREAT : 0));
        else
            errno = ENOENT;
    }
    // EACCES is kept for sharing violations, which callers retry; a refusal by the file's
    // permissions must therefore leave under another value.
    if (fd < 0)
        return errno == EACCES ? EPERM : errno;

    const bool reads = access != FileAccess::write;
    const bool writes = access != FileAccess::read;
    const bool denies_read = share == FileShare::deny_read || share == FileShare::deny_read_write;
    const bool denies_write = share == FileShare::deny_write || share == FileShare::deny_read_write;
    if (!take_share_markers(fd, reads, writes, denies_read, denies_write) || replaced_meanwhile(fd, path)) {
        ::close(fd);
        return EACCES;
    }
    // Truncating at this point, not with O_TRUNC in the open call, keeps the contents intact when
    // the share check refuses the open.
    if ((flags & file_truncate) && ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        return err;
    }
    fd_ = fd;
    return 0;
}

void File::close()
{
    // Closing also drops the share markers and range locks held through this open. The -1 makes a
    // second call harmless and stops the destructor from closing a number the system has since
    // reused.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

int64_t File::read(void* buffer, size_t count)
{
    if (fd_ < 0)
        return -1;
    size_t done = 0;
    char* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(fd_, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Bytes already transferred are reported in place of the error: if 300 of 512 arrive
            // before a failure, the result is 300, and -1 is returned only when nothing was read.
            return done ? static_cast<int64_t>(done) : -1;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t File::read_at(void* buffer, size_t count, int64_t offset)
{
    if (fd_ < 0 || offset < 0)
        return -1;
    size_t done = 0;
    char* p = static_cast<char*>(buffer);
    while (done < count) {
        // Buffer and file offset advance together by done, since pread neither uses nor moves the
        // file position.
        ssize_t n = ::pread(fd_, p + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return done ? static_cast<int64_t>(done) : -1;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t File::write_at(const void* buffer, size_t count, int64_t offset)
{
    if (fd_ < 0 || offset < 0)
        return -1;
    size_t done = 0;
    const char* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::pwrite(fd_, p + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // As in the reads, a failure after some progress returns the shorter count, so callers
            // must compare it with count to notice an incomplete write.
            return done ? static_cast<int64_t>(done) : -1;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t File::write(const void* buffer, size_t count)
{
    if (fd_ < 0)
        return -1;
    size_t done = 0;
    const char* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(fd_, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return done ? static_cast<int64_t>(done) : -1;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

int64_t File::seek(int64_t offset, int whence)
{
    if (fd_ < 0)
        return -1;
    return ::lseek(fd_, offset, whence);
}

int64_t File::tell() const
{
    if (fd_ < 0)
        return -1;
    // Seeking by 0 from the current position reports it without moving it.
    return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t File::size() const
{
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0)
        return -1;
    return st.st_size;
}

bool File::truncate(int64_t length)
{
    return fd_ >= 0 && ftruncate(fd_, length) == 0;
}

int File::sync()
{
    if (fd_ < 0)
        return EBADF;
    return ::fsync(fd_) == 0 ? 0 : errno;
}

FileStamp File::stamp() const
{
    struct stat st {};
    // The default stamp has size -1, which no real file has, so it never equals the stamp of an
    // open file.
    if (fd_ < 0 || fstat(fd_, &st) != 0)
        return {};
    return stamp_of(st);
}

int File::lock_range(short type, int64_t offset, int64_t length)
{
    if (fd_ < 0)
        return EBADF;
    // A length of 0 would mean "to the end and beyond" to fcntl and cover the markers, so it is
    // refused. Subtracting avoids overflow in offset + length: from offset 100 at most 2^62 - 100
    // bytes fit, ending just below share_base.
    if (offset < 0 || length <= 0 || offset >= share_base || length > share_base - offset)
        return EINVAL;
    if (set_lock(fd_, type, offset, length))
        return 0;
    // The system may report a conflicting lock as either value; callers see only EACCES.
    return (errno == EAGAIN || errno == EACCES) ? EACCES : errno;
}

int File::lock(int64_t offset, int64_t length)
{
    return lock_range(F_WRLCK, offset, length);
}

int File::lock_shared(int64_t offset, int64_t length)
{
    return lock_range(F_RDLCK, offset, length);
}

int File::unlock(int64_t offset, int64_t length)
{
    if (fd_ < 0)
        return EBADF;
    // The same limits apply here, since an unlock reaching past share_base would remove this
    // handle's own share markers.
    if (offset < 0 || length <= 0 || offset >= share_base || length > share_base - offset)
        return EINVAL;
    return set_lock(fd_, F_UNLCK, offset, length) ? 0 : errno;
}
