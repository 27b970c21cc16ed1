#include "core/config_load.h"

#include "core/areas.h"
#include "core/config.h"
#include "core/config_hooks.h"
#include "core/console_printf.h"
#include "core/globals.h"
#include "core/lmr.h"

#include <cstdlib>
#include <exception>

void config_post_process()
{
    try {
        last_read.assign(size_t{config.total_areas} + 1, 0);
    } catch (const std::exception&) {
        console_printf("\r\nOut of memory for LMRs\r\n");
        std::exit(254);
    }
    if (current_area == 0)
        current_area = 1;
    if (!config.paths.empty())
        msg_path = config.paths.front();
    lmr_load();
    msg_count = config_hooks.area_messages(current_area);

    current_msg = msg_count == 0 ? 0 : 1;
    if (current_msg != 0 && current_area <= config.total_areas) {
        const uint16_t pointer = last_read[current_area - 1];
        if (pointer >= 1 && pointer <= msg_count)
            current_msg = pointer;
    }
    if (current_msg != 0)
        config_hooks.read_header();
    if (config.load_nodelist)
        config_hooks.load_nodelist();
}
