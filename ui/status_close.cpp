#include "ui/message_box.h"

void status_close() {}
