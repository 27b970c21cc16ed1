/*
 * Finds and opens the area file for either loader. A missing file is reported to the caller, while
 * one that is found but cannot be opened ends the program.
 */
#include "core/areas.h"

#include "core/config.h"
#include "core/find_on_path.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "platform/file_info.h"
#include "ui/message_box.h"

#include <cstdlib>

namespace {

bool is_file(const std::string& name)
{
    const FileInfo info = file_info(name);
    return info.exists && !info.is_dir;
}

}  // namespace

bool area_file_open(File& file, const char* own_name, const char* other_name)
{
    // The other generation's default name means this loader's own file.
    if (text_equal_any_case(config.msgareas_file, other_name))
        config.msgareas_file = own_name;
    std::string name = config.msgareas_file;
    // Only a bare name gets msg_path, which must end in its own separator because none is added.
    if (name.find_first_of("/:\\") == std::string::npos)
        name = msg_path + name;
    if (!is_file(name)) {
        // The search takes the configured name, without msg_path.
        name = find_on_path(config.msgareas_file);
        if (name.empty())
            return false;
    }
    if (file.open(name, FileAccess::read, FileShare::deny_none) != 0) {
        error_box(" Can't open MSGAREAS.KRN ");
        status_wait_any();
        std::exit(1);
    }
    return true;
}
