#include "platform/process_run.h"
#include "ui/services.h"

int run_command(const std::string& command, const std::string& directory)
{
    return run_child([&] { return process_run(command, directory); }, command.empty());
}
