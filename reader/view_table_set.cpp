/*
 * Notes where line k starts in a ring that keeps the latest lines, moving table_low up as old ones
 * are overwritten.
 */
#include "reader/msg_view.h"

#include "core/config.h"
#include "core/globals.h"

namespace {

// The table holds lines 0 .. Config.lines - 2 and then starts again at 0.
uint32_t ring_size()
{
    return config.lines > 1 ? config.lines - 1u : 1u;
}

}  // namespace

void view_table_set(MsgView& view, uint32_t k, const char* start)
{
    const uint32_t n = ring_size();
    if (k <= view.table_high) {
        line_table[k % n] = start;
        return;
    }
    const char* previous = line_table[view.table_high % n];
    // Numbers skipped by a line that counts as several get the last start noted.
    for (uint32_t j = view.table_high + 1; j < k; ++j)
        line_table[j % n] = previous;
    line_table[k % n] = start;
    view.table_high = k;
    if (view.table_high - view.table_low >= n)
        view.table_low = view.table_high - n + 1;
}
