#include "core/config_load.h"

#include "core/find_on_path.h"
#include "platform/env_get.h"

void startup_config_names(int argc, char** argv, std::string& file_name, std::string& app_name)
{
    file_name = argc > 1 && argv[1] ? argv[1] : "";
    app_name = argc > 2 && argv[2] ? argv[2] : "";
    if (file_name.empty())
        file_name = env_get("PENMCFG").value_or("");
    if (app_name.empty())
        app_name = env_get("PENMAPP").value_or("");
    // Found nowhere, the name stays, so that the refusal to open it can name it.
    if (file_name.empty()) {
        file_name = find_on_path("PENMARK.CFG");
        if (file_name.empty())
            file_name = "PENMARK.CFG";
    }
}
