/*
 * Delivers keystrokes to the user interface and runs the global keys on the way. key_get loops
 * over next_key: a key whose hook in ui_state is installed is consumed there and the loop waits
 * for another, so callers see only what is left. The polling functions look at the same input
 * without blocking.
 */
#include "ui/key_get.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "ui/mouse.h"
#include "ui/ui_resize.h"
#include "ui/ui_state.h"

namespace {

// The next key as it arrives; ESC when none can ever arrive.
int next_key()
{
    for (;;) {
        ui_follow_resize();
        const int code = input_key_take();
        if (code >= 0)
            return code;
        // Tested only after a failed take, so keys still queued are delivered before the endless
        // ESC begins.
        if (input_exhausted())
            return key_esc;
        // The wait is bounded so that the loop comes round to follow a resize even when nobody
        // types.
        input_wait(1000);
    }
}

} // namespace

int key_get()
{
    for (;;) {
        const int code = next_key();
        if (code == key_alt_j && ui_state.shell_runner) {
            ui_state.shell_runner("");
            continue;
        }
        if (code >= key_alt_f1 && code <= key_alt_f10 && ui_state.shell_runner) {
            // Code 232 gives index 0 and 241 gives index 9. An undefined command's key goes back
            // to the caller.
            const auto& command = ui_state.user_commands[code - key_alt_f1];
            if (command) {
                ui_state.shell_runner(ui_state.macro_expander(*command));
                continue;
            }
            return code;
        }
        if (code == key_snapshot && ui_state.snapshot) {
            ui_state.snapshot();
            continue;
        }
        // A help_key of 0 means help is off. While in_help is set, the help key is returned like
        // any other, so help cannot open inside itself.
        if (code != 0 && code == ui_state.help_key && ui_state.help_callback && !ui_state.in_help) {
            mouse_run_help();
            continue;
        }
        return code;
    }
}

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
    // key_ready comes first, so the peek happens only when a keystroke is waiting.
    if (!key_ready() || input_key_peek() != key_esc)
        return false;
    input_key_take();
    return true;
}

int key_scroll_lock()
{
    return input_scroll_lock() ? 1 : 0;
}
