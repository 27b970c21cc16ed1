#include "writer/compose.h"

#include "platform/file_rename.h"
#include "platform/file_write_new.h"

#include <cerrno>
#include <cstdio>
#include <functional>

namespace {

// Gives the first name MSGKEEP.000, .001 ... that is free to place; the place never
// replaces a file, so two sessions keeping texts at once each get a name of their own.
// The name placed, or empty.
std::string first_free_keep(const std::function<int(const std::string&)>& place)
{
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "MSGKEEP.%03d", n);
        const int err = place(name);
        if (err == 0)
            return name;
        if (err != EEXIST)
            return {};
    }
    return {};
}

}  // namespace

std::string keep_text(const std::string& text)
{
    return first_free_keep([&](const std::string& name) { return file_write_new(name, text); });
}

std::string keep_file(const std::string& name)
{
    return first_free_keep([&](const std::string& kept) { return file_rename_new(name, kept); });
}
