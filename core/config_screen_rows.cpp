#include "core/config_load.h"

#include "core/startup_hooks.h"

#include <algorithm>

int config_screen_rows()
{
    const int rows = startup_hooks.screen_rows ? startup_hooks.screen_rows() : 25;
    return std::max(rows, 25);
}
