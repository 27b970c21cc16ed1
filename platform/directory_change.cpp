/*
 * Changes the process's directory, refusing an empty path before calling chdir.
 */
#include "platform/directory.h"

#include <unistd.h>

bool directory_change(const std::string& path)
{
    return !path.empty() && chdir(path.c_str()) == 0;
}
