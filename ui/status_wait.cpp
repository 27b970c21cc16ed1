#include "ui/message_box.h"

void status_wait()
{
    status_close();
}
