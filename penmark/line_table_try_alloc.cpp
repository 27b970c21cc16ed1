/*
 * Fills line_table with null entries, turning an allocation exception into false and an empty
 * table.
 */
#include "penmark/startup.h"

#include "core/globals.h"

#include <exception>

bool line_table_try_alloc(size_t entries)
{
    try {
        line_table.assign(entries, nullptr);
        return true;
    } catch (const std::exception&) {
        line_table.clear();
        return false;
    }
}
