#include "core/config_load.h"

// Never destroyed: a message at exit may still name it.
ConfigSource& config_source = *new ConfigSource;

std::string config_source_text()
{
    if (config_source.application.empty())
        return config_source.file;
    return "the APPLICATION " + config_source.application + " block of " + config_source.file;
}
