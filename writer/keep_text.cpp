/*
 * Saves a text under the first unused name from MSGKEEP.000 to MSGKEEP.999 and returns that name,
 * or an empty string when opening or writing fails or all thousand are taken.
 */
#include "writer/compose.h"

#include "platform/file.h"
#include "platform/file_info.h"

#include <cstdio>

std::string keep_text(const std::string& text)
{
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "MSGKEEP.%03d", n);
        if (file_info(name).exists)
            continue;
        File f;
        if (f.open(name, FileAccess::write, FileShare::deny_write, file_create) != 0)
            return {};
        if (f.write(text.data(), text.size()) != static_cast<int64_t>(text.size()))
            return {};
        return name;
    }
    return {};
}
