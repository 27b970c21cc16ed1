/*
 * Lists the configured addresses and copies the picked one, with its domain, into the current
 * address globals.
 */
#include "reader/selection.h"

#include "core/config.h"
#include "core/globals.h"

#include <cstdio>

void select_address()
{
    std::vector<std::string> lines;
    for (const NodeAddress& a : config.addresses) {
        char line[96];
        std::snprintf(line, sizeof line, "%u:%u/%01u.%01u@%s", a.zone, a.net, a.node, a.point, a.domain.c_str());
        lines.push_back(line);
    }
    const int chosen = choose_line(6, 0, 70, " Select default address ", "addresses ", 65, 13, lines);
    if (chosen >= 0) {
        // Rows were added in config order, so the row index is also the address index.
        current_address = config.addresses[chosen];
        current_domain = current_address.domain;
    }
}
