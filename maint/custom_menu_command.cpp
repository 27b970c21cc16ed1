#include "maint/custom_menu.h"

#include "core/globals.h"
#include "ui/key_codes.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"

namespace {

// The keys key_get handles itself never reach the reader as commands: an entry holding
// one runs its service here, as the key would have. User commands run through the
// command runner, without a shell.
bool run_global_key(int code)
{
    if (code == key_alt_j && ui_state.shell_runner) {
        ui_state.shell_runner("");
        return true;
    }
    if (code >= key_alt_f1 && code <= key_alt_f10 && ui_state.shell_runner) {
        const auto& command = ui_state.user_commands[code - key_alt_f1];
        if (!command)
            return false;
        ui_state.shell_runner(ui_state.macro_expander(*command));
        return true;
    }
    if (code == key_snapshot && ui_state.snapshot) {
        ui_state.snapshot();
        return true;
    }
    if (code != 0 && code == ui_state.help_key && ui_state.help_callback && !ui_state.in_help) {
        mouse_run_help();
        return true;
    }
    return false;
}

}  // namespace

int custom_menu_command()
{
    const int code = CustomMenu(1, 2, "ZUROZIR", msg_path);
    return run_global_key(code) ? 0 : code;
}
