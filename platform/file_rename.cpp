/*
 * Renames in one system call, so both names must lie on one file system.
 */
#include "platform/file_rename.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <cstdio>

int file_rename(const std::string& from, const std::string& to)
{
    return std::rename(path_resolve(from).c_str(), path_resolve(to).c_str()) == 0 ? 0 : errno;
}
