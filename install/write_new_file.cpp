/*
 * Creates files through file_write_new and turns its error code into a message that waits for a
 * key. EEXIST gets a status box, other errors an error box.
 */
#include "install/install.h"
#include "platform/file_write_new.h"
#include "ui/message_box.h"

#include <cerrno>

void already_exists_box(const char* name)
{
    const std::string line = std::string(" Not creating ") + name + " ";
    status_box_titled(" One already exists ", line.c_str());
    status_wait_any();
}

bool write_new_file(const std::string& dir, const char* name, const std::string& text, bool executable)
{
    // For the root directory dir is empty, which gives a path such as "/PN.CMD".
    const int error = file_write_new(dir + "/" + name, text, executable);
    if (error == 0)
        return true;
    if (error == EEXIST) {
        already_exists_box(name);
    } else {
        const std::string line = std::string(" Can't create ") + name + " ";
        error_box(line.c_str());
        status_wait_any();
    }
    return false;
}
