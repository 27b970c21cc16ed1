/*
 * Finds the distribution archive; a copy in the current directory wins over the installed one, and
 * an empty result means neither exists.
 */
#include "install/install.h"
#include "platform/file_info.h"
#include "platform/path_resolve.h"
#include "platform/program_data_dir.h"

std::string find_archive()
{
    const std::string here = path_resolve(install_archive_name);
    if (file_info(here).exists)
        return here;
    const std::string installed = program_data_dir() + "/" + install_archive_name;
    return file_info(installed).exists ? installed : std::string();
}
