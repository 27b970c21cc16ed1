#pragma once
// A file handle with the sharing modes and byte-range locks the message base relies on.
//
// Share modes are emulated with open-file-description locks on reserved bytes far past any
// real data, so they hold between processes and between threads of one process alike. An
// open that conflicts with another handle's share mode fails with EACCES (a sharing
// violation, which callers wait out); a plain permission problem is reported as EPERM so
// that nobody retries what cannot change.
#include <cstddef>
#include <cstdint>
#include <string>

enum class FileAccess { read, write, read_write };
enum class FileShare { deny_none, deny_write, deny_read, deny_read_write };

// Which file a handle or a name stands for, and its state: a rename over the name or any
// write to the file changes it.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t mtime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

enum FileOpenFlags : unsigned {
    file_create = 1,    // create the file (read and write permission) when it is missing
    file_truncate = 2,  // empty the file once the share check has passed
};

class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens name (resolved with path_resolve). Returns 0 or an errno value. A file that
    // another program renamed over the name while it was being opened counts as a sharing
    // violation, so that a retry opens the file now under the name, never the one replaced.
    int open(const std::string& name, FileAccess access, FileShare share, unsigned flags = 0);
    void close();
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Bytes read or written, or -1. Short reads happen only at the end of the file.
    int64_t read(void* buffer, size_t count);
    int64_t write(const void* buffer, size_t count);
    // Reads or writes at offset without moving the file position: bytes done, or -1.
    int64_t read_at(void* buffer, size_t count, int64_t offset);
    int64_t write_at(const void* buffer, size_t count, int64_t offset);
    // Returns the new position or -1.
    int64_t seek(int64_t offset, int whence);
    int64_t tell() const;
    int64_t size() const;
    bool truncate(int64_t length);
    // Writes the file's data through to the disk: 0 or an errno value.
    int sync();
    FileStamp stamp() const;

    // Exclusive lock of a byte range without waiting: 0, EACCES when another handle holds
    // a lock in the range, or another errno value.
    int lock(int64_t offset, int64_t length);
    // Shared lock of a byte range without waiting, which a handle opened only for reading
    // can hold: it keeps out every exclusive lock (a writer's) but not other shared ones.
    // 0, EACCES when another handle holds an exclusive lock in the range, or another errno.
    int lock_shared(int64_t offset, int64_t length);
    int unlock(int64_t offset, int64_t length);

private:
    int lock_range(short type, int64_t offset, int64_t length);
    int fd_ = -1;
};
