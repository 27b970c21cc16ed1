/*
 * Runs the mend from the command line: reads options, one directory and optional area numbers,
 * then mends the areas one after another and prints what each reports. Argument errors return 2
 * before an area is touched. An area with a leftover PMMEND file joins the list even when others
 * were named. The worst status met becomes the exit status, and a failed area does not stop those
 * after it.
 */
#include "mend/mend.h"

#include "base/base_check.h"
#include "platform/directory.h"
#include "platform/file_info.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char usage[] =
    "usage: pmmend [--purge] [--repair] [--dry-run] [--total-areas N] DIRECTORY [AREA...]\n"
    "Purges deleted messages from the message base in DIRECTORY and mends what pmcheck\n"
    "finds, beside the board's running programs (they wait while an area is rebuilt).\n"
    "  --purge          remove the messages marked Deleted and not Keep, renumbering\n"
    "                   the rest, their reply links and every user's last-read pointer\n"
    "  --repair         cut a torn last header, set aside headers whose texts are lost\n"
    "                   (marked Deleted), end texts as the base ends them, clear reply\n"
    "                   links to missing messages, set last-read pointers past an\n"
    "                   area's end to its end\n"
    "  --dry-run        say what would be done and change nothing\n"
    "  --total-areas N  the TOTALAREAS of the board (its last-read file is then\n"
    "                   LASTREAD.BBS with N pointers a user); default LASTREAD.BB2\n"
    "  AREA...          the area numbers to mend; default every area\n"
    "Exit status: 0 done (or nothing to do), 1 something could not be mended,\n"
    "2 something could not be read or written.\n";

// The area number of a name "PMMEND.nnn" (any letter case): an interrupted mend, or 0.
uint16_t journal_area(const std::string& name)
{
    // Seven characters of prefix and three of number: PMMEND.00A is area 10, and PMMEND.FFF is
    // 4095, the highest number the arguments accept too.
    if (name.size() != 10)
        return 0;
    static const char prefix[] = "PMMEND.";
    for (size_t i = 0; i < 7; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != prefix[i])
            return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(name.c_str() + 7, &end, 16);
    return *end == '\0' && value > 0 && value < 4096 ? static_cast<uint16_t>(value) : 0;
}

// Reads a whole decimal argument from low to high. value is written even when the result is false,
// so it counts only after true.
bool parse_number(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // An empty text and trailing characters (12x) are refused; a number too big for long comes
    // back from strtol as its limit and fails the range check.
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

// Relies on MendStatus values growing with severity, as they become the exit status unchanged.
int worst(int a, MendStatus b)
{
    return std::max(a, static_cast<int>(b));
}

}  // namespace

int pmmend_main(int argc, char** argv)
{
    MendOptions options;
    std::string dir;
    std::vector<uint16_t> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("pmmend (Penmark) 1.20");
            return 0;
        }
        if (arg == "--purge") {
            options.purge = true;
        } else if (arg == "--repair") {
            options.repair = true;
        } else if (arg == "--dry-run") {
            options.dry_run = true;
        } else if (arg == "--total-areas") {
            // The test for a following argument comes first, so ++i cannot step past the end; the
            // loop then goes on after the number.
            if (i + 1 >= argc || !parse_number(argv[++i], 1, 4095, value)) {
                std::fprintf(stderr, "pmmend: --total-areas takes a number from 1 to 4095\n");
                return 2;
            }
            options.total_areas = static_cast<uint16_t>(value);
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "pmmend: unknown option %s\n%s", arg.c_str(), usage);
            return 2;
        } else if (dir.empty()) {
            // The first argument that is not an option is the directory and later ones are areas;
            // options may stand anywhere among them.
            dir = arg;
        } else if (parse_number(arg.c_str(), 1, 4095, value)) {
            chosen.push_back(static_cast<uint16_t>(value));
        } else {
            std::fprintf(stderr, "pmmend: %s is not an area number (1 to 4095)\n", arg.c_str());
            return 2;
        }
    }
    // --dry-run alone asks for no work, so it ends here as well. The test for an empty dir also
    // keeps dir.back() below valid.
    if (dir.empty() || (!options.purge && !options.repair)) {
        std::fputs(usage, stderr);
        return 2;
    }
    const FileInfo info = file_info(dir);
    if (!info.exists || !info.is_dir) {
        std::fprintf(stderr, "pmmend: %s is not a directory\n", dir.c_str());
        return 2;
    }
    if (dir.back() != '/')
        dir += '/';

    // Every area asked for, and every area whose mend was interrupted.
    std::vector<uint16_t> areas = chosen.empty() ? base_area_numbers(dir) : chosen;
    for (const std::string& name : directory_list(dir))
        if (const uint16_t area = journal_area(name))
            areas.push_back(area);
    // unique drops only neighbouring duplicates, so the sort must come first: areas 7 and 3 with a
    // PMMEND.003 present become 3, 7, and each is mended once.
    std::sort(areas.begin(), areas.end());
    areas.erase(std::unique(areas.begin(), areas.end()), areas.end());

    if (options.dry_run)
        std::puts("Dry run: nothing is changed.");
    int status = 0;
    unsigned long removed = 0;
    for (uint16_t area : areas) {
        const AreaMend mend = mend_area(dir, area, options);
        for (const std::string& line : mend.lines)
            std::printf("area %u: %s\n", area, line.c_str());
        removed += mend.removed;
        status = worst(status, mend.status);
    }
    // Runs once after the loop, over the same list of areas; its status comes back through
    // lastread.
    if (options.repair) {
        MendStatus lastread = MendStatus::done;
        for (const std::string& line : mend_lastread_past_end(dir, options, areas, lastread))
            std::printf("%s\n", line.c_str());
        status = worst(status, lastread);
    }
    std::printf("%zu area%s, %lu deleted message%s %s\n", areas.size(), areas.size() == 1 ? "" : "s", removed,
                removed == 1 ? "" : "s", options.dry_run ? "to remove" : "removed");
    std::fflush(stdout);
    return status;
}
