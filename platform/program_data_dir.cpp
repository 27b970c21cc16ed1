/*
 * Turns the running program's path into that of its shared data by cutting two components:
 * /usr/bin/x becomes /usr, then /usr/share/penmark.
 */
#include "platform/program_data_dir.h"

#include "platform/process_own_file.h"

std::string program_data_dir()
{
    std::string path = process_own_file();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    path.erase(slash);  // .../bin
    const size_t parent = path.rfind('/');
    path.erase(parent == std::string::npos ? 0 : parent);
    return path + "/share/penmark";
}
