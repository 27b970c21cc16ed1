/*
 * Raises ui_state.rows to 25 when it is smaller: 10 gives 25, 50 stays 50.
 */
#include "core/config_load.h"

#include "ui/ui_state.h"

#include <algorithm>

int config_screen_rows()
{
    const int rows = ui_state.rows;
    return std::max(rows, 25);
}
