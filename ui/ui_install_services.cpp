/*
 * Fills the shell and snapshot hooks of ui_state with small adapters over run_command and
 * screen_snapshot.
 */
#include "ui/message_box.h"
#include "ui/services.h"
#include "ui/ui_state.h"

namespace {

void run_from_key(const std::string& command)
{
    // Other exit statuses belong to the child and are not reported.
    if (run_command(command) == -1) {
        error_box(" Can't run that command ");
        status_wait_any();
    }
}

void snapshot_from_key()
{
    screen_snapshot(nullptr);
}

} // namespace

void ui_install_services()
{
    ui_state.shell_runner = run_from_key;
    ui_state.snapshot = snapshot_from_key;
}
