#include "core/config_hooks.h"

namespace config_hook_default {

uint16_t area_messages(uint16_t)
{
    return 0;
}

int read_header()
{
    return 0;
}

void load_nodelist() {}

}  // namespace config_hook_default

ConfigHooks config_hooks;
