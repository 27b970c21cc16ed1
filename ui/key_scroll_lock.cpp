/*
 * Turns the input layer's Scroll Lock state into 1 or 0.
 */
#include "ui/key_get.h"

#include "platform/input.h"

int key_scroll_lock()
{
    return input_scroll_lock() ? 1 : 0;
}
