/*
 * Runs the caller's open step with a waiting box and gives text writers one way to report a
 * failure.
 */
#include "base/text_open_waiting.h"

#include "ui/message_box.h"

#include <cerrno>

bool text_open_waiting(const char* title, const char* waiting, const std::function<int(const BeforePause&)>& open)
{
    bool waited = false;
    const int err = open([&] {
        status_box_titled(title, waiting);
        waited = true;
    });
    if (err != 0) {
        text_write_failed(err == EACCES ? " Access temporarily denied " : " Can't open text database ");
        return false;
    }
    // Without a pause no box was shown, so there is none to close.
    if (waited)
        status_close();
    return true;
}

uint16_t text_write_failed(const char* text)
{
    error_box(text);
    status_wait_any();
    return 0;
}
