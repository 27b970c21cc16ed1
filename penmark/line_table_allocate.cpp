/*
 * Tries config.lines + 1 entries and halves config.lines after a failure, so 8000 leads to tries
 * of 8001 and then 4001 entries. The reduced value stays in config.lines for later users.
 */
#include "penmark/startup.h"

#include "core/config.h"
#include "core/console_printf.h"

bool line_table_allocate(const std::function<bool(size_t entries)>& try_alloc)
{
    bool ok = try_alloc(size_t{config.lines} + 1);
    while (!ok && config.lines > 1024) {
        config.lines = static_cast<uint16_t>(config.lines / 2);
        console_printf("Cutting # of line pointers to %u     \r", static_cast<unsigned>(config.lines));
        if (config.lines > 1024)
            ok = try_alloc(size_t{config.lines} + 1);
    }
    return ok;
}
