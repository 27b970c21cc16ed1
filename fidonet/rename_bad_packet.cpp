#include "fidonet/import.h"

#include "platform/file_rename.h"

#include <cerrno>
#include <string>

int rename_bad_packet(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? path.substr(0, dot)
                                 : path;
    // A rename, never a copy that can fail half way, and never over an older kept packet.
    for (unsigned n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? stem + ".BKT" : stem + "." + std::to_string(n) + ".BKT";
        const int err = file_rename_new(path, target);
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}
