#include "ui/key_get.h"

#include "platform/clock.h"

bool key_ready()
{
    clock_sleep_ms(0);
    return false;
}
