#pragma once
#include <string>

// A fresh directory under $TMPDIR for one test, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes bytes to the file name inside the directory and returns its full name.
    std::string write(const std::string& name, const std::string& bytes) const;
    // The bytes of the file name inside the directory (empty when missing).
    std::string read(const std::string& name) const;

private:
    std::string path_;
};
