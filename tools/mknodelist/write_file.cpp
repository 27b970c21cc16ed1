/*
 * Writes a whole file in one call, replacing old contents, and reports a failed open or a short
 * write as false.
 */
#include "tools/mknodelist/mknodelist.h"

#include "platform/file.h"

bool write_file(const std::string& name, const std::string& bytes)
{
    File f;
    if (f.open(name, FileAccess::write, FileShare::deny_write, file_create | file_truncate) != 0)
        return false;
    return f.write(bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
}
