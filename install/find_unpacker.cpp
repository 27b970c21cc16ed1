#include "install/install.h"
#include "platform/path_search.h"

std::string find_unpacker()
{
    for (const char* name : {"PKUNZIP2", "PKUNZIP", "unzip"}) {
        std::string found = path_search(name, "PATH");
        if (found.empty())
            continue;
        // A program found in the current directory is run by its path, not looked up again.
        if (found.find('/') == std::string::npos)
            found = "./" + found;
        return found;
    }
    return std::string();
}
