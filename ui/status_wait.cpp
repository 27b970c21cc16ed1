/*
 * Waits through mouse_wait with 1, then closes the status box.
 */
#include "ui/message_box.h"

#include "ui/mouse.h"

void status_wait()
{
    mouse_wait(1, nullptr);
    status_close();
}
