/*
 * Waits through mouse_wait with 0, then closes the status box.
 */
#include "ui/message_box.h"

#include "ui/mouse.h"

void status_wait_any()
{
    mouse_wait(0, nullptr);
    status_close();
}
