#include "ui/key_get.h"

#include "platform/clock.h"
#include "platform/input.h"

bool key_ready()
{
    if (input_key_ready())
        return true;
    clock_sleep_ms(0);
    return false;
}
