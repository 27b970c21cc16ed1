/*
 * Parses the command line, runs check_base once over one directory and turns its report into
 * printed lines and an exit status. Findings and the summary go to stdout, unreadable names and
 * usage errors to stderr. Arguments are handled from left to right, so --help or --version ends
 * the run with 0 before later arguments are looked at.
 */
#include "base/pmcheck_main.h"

#include "base/base_check.h"
#include "platform/file_info.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char usage[] =
    "usage: pmcheck [--total-areas N] DIRECTORY\n"
    "Reads the message base in DIRECTORY without changing it and reports damaged\n"
    "headers and texts, and last-read pointers past an area's end.\n"
    "  --total-areas N  the TOTALAREAS of the board (its last-read file is then\n"
    "                   LASTREAD.BBS with N pointers a user); default LASTREAD.BB2\n"
    "Exit status: 0 clean, 1 findings, 2 something could not be read.\n";

}  // namespace

int pmcheck_main(int argc, char** argv)
{
    std::string dir;
    // 0 stands for an option not given; accepted values start at 1, so the two cannot be confused.
    long total_areas = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("pmcheck (Penmark) 1.20");
            return 0;
        }
        // As the last argument it has no value, fails this test and is reported below as an
        // unknown option.
        if (arg == "--total-areas" && i + 1 < argc) {
            char* end = nullptr;
            total_areas = std::strtol(argv[++i], &end, 10);
            // For 12x, end stops at the x and the value is refused; an empty value parses as 0 and
            // fails the lower bound.
            if (*end != '\0' || total_areas < 1 || total_areas > 4095) {
                std::fprintf(stderr, "pmcheck: --total-areas takes a number from 1 to 4095\n");
                return 2;
            }
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "pmcheck: unknown option %s\n%s", arg.c_str(), usage);
            return 2;
        }
        if (!dir.empty()) {
            std::fputs(usage, stderr);
            return 2;
        }
        dir = arg;
    }
    if (dir.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    const FileInfo info = file_info(dir);
    if (!info.exists || !info.is_dir) {
        std::fprintf(stderr, "pmcheck: %s is not a directory\n", dir.c_str());
        return 2;
    }
    if (dir.back() != '/')
        dir += '/';

    CheckReport report;
    check_base(dir, static_cast<uint16_t>(total_areas), report);
    for (const CheckFinding& f : report.findings) {
        // Area 0 prints the text alone; message 0 names only the area.
        if (f.area == 0)
            std::printf("%s\n", f.text.c_str());
        else if (f.msg == 0)
            std::printf("area %u: %s\n", f.area, f.text.c_str());
        else
            std::printf("area %u, message %u: %s\n", f.area, static_cast<unsigned>(f.msg), f.text.c_str());
    }
    for (const std::string& name : report.unreadable)
        std::fprintf(stderr, "pmcheck: cannot read %s\n", name.c_str());
    std::printf("%u areas, %lu messages: %zu finding%s\n", report.areas, report.messages,
                report.findings.size(), report.findings.size() == 1 ? "" : "s");
    // Unreadable files outrank findings: three findings and one unreadable file give 2, not 1.
    if (!report.unreadable.empty())
        return 2;
    return report.findings.empty() ? 0 : 1;
}
