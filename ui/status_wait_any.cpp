#include "ui/message_box.h"

void status_wait_any()
{
    status_close();
}
