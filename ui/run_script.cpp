/*
 * Runs the script inside run_child, as run_command does, but without the banner.
 */
#include "platform/process_run.h"
#include "ui/services.h"

int run_script(const std::string& name, const std::vector<std::string>& args)
{
    return run_child([&] { return process_run_script(name, args); }, false);
}
