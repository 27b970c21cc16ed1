/*
 * Polls the keyboard without blocking, so that long work can notice ESC while other keys stay
 * queued.
 */
#include "ui/key_get.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "ui/ui_resize.h"

bool key_ready()
{
    ui_follow_resize();
    if (input_key_ready())
        return true;
    clock_sleep_ms(0);
    return false;
}

bool key_esc_typed()
{
    if (!key_ready() || input_key_peek() != key_esc)
        return false;
    input_key_take();
    return true;
}
