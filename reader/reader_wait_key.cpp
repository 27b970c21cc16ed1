#include "reader/command_loop.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "ui/key_get.h"
#include "ui/mouse.h"

namespace {

// The key of a scroll position clicked last, repeated while button 1 stays down.
int repeat_key = 0;

}  // namespace

int reader_wait_key()
{
    if (repeat_key && !key_ready()) {
        clock_sleep_ms(128);
        if (input_mouse_held() && !key_ready())
            return repeat_key;
    }
    repeat_key = 0;
    return mouse_wait_with(nullptr, [](const MouseEvent& event) {
        bool repeats = false;
        if (event.button == 1)
            mouse_flash(event.col, event.row);
        const int key = reader_click_key(event, repeats);
        repeat_key = repeats ? key : 0;
        return key;
    });
}
