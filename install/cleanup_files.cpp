#include "install/install.h"
#include "platform/directory.h"
#include "platform/file_remove.h"
#include "platform/process_own_file.h"

void cleanup_files()
{
    file_remove(install_archive_name);
    file_remove(install_help_name);
    // The installer goes too when it was run from the distribution's directory, never
    // when it is installed elsewhere (as penmark-install).
    const std::string self = process_own_file();
    const std::string here = directory_current();
    const size_t slash = self.rfind('/');
    if (slash != std::string::npos && !here.empty() && self.substr(0, slash) == (here == "/" ? "" : here))
        file_remove(self);
}
