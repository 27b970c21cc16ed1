#include "ui/message_box.h"

#include "platform/clock.h"

#include <cstdio>

void error_box(const char* text)
{
    std::fprintf(stderr, " ERROR! %s\n", text ? text : "");
    clock_sleep_ms(750);
}
