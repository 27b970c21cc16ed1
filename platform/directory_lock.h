#pragma once
// An exclusive lock on a directory, held through this object's own open of it: a second
// holder, in another process or another thread of this one, is refused. The system drops
// the lock when the process ends in any way, so a run killed outright leaves none behind.
#include <string>

class DirectoryLock {
public:
    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // 0, EBUSY when someone else holds the directory, or another errno value.
    int acquire(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
