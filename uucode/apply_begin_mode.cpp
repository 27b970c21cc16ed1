#include "uucode/b7d.h"

#include <charconv>
#include <filesystem>

void apply_begin_mode(const std::string& path, std::string_view mode)
{
    unsigned bits = 0;
    auto [ptr, ec] = std::from_chars(mode.data(), mode.data() + mode.size(), bits, 8);
    // A mode that is no octal number leaves the file as it was created.
    if (mode.empty() || ec != std::errc() || ptr != mode.data() + mode.size() || (bits & 0200))
        return;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
}
