/*
 * Turns the result of base_open into a bool and a message, treating EACCES as a file still busy
 * after the retries. The area comes from the global current_area, which must be set before the
 * call.
 */
#include "base/kdata_open_for_write.h"

#include "base/base_open.h"
#include "base/kdata_file_name.h"
#include "core/globals.h"
#include "ui/message_box.h"

#include <cerrno>

bool kdata_open_for_write(File& f)
{
    bool waited = false;
    const int err = base_open(f, kdata_file_name(current_area), FileAccess::read_write, file_create,
                              {9, 1000}, [&] {
                                  status_box(" Awaiting access... ");
                                  waited = true;
                              });
    if (err == EACCES) {
        error_box(" Got tired of waiting... ");
        status_wait_any();
        return false;
    }
    if (err != 0) {
        error_box(" Cannot open message file... ");
        return false;
    }
    // The flag set by the callback keeps status_close from running when no waiting box was shown.
    if (waited)
        status_close();
    return true;
}
