/*
 * Unlinks the resolved path, handing back errno on failure.
 */
#include "platform/file_remove.h"

#include "platform/path_resolve.h"

#include <cerrno>
#include <unistd.h>

int file_remove(const std::string& name)
{
    return unlink(path_resolve(name).c_str()) == 0 ? 0 : errno;
}
