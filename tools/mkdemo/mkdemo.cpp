// mkdemo DIR: makes the demo board afresh in DIR: created when missing; a demo board made
// there before is removed whole (last-read pointers, twit lists and everything the program
// left there); a directory holding anything else is refused.
#include "tools/mkdemo/demo_board.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Empties or creates the target directory, then writes the configuration and the areas one by one.
// Nothing is removed before the arguments are checked and is_demo_board has found the mark, so
// that order must stay. A failure to write the configuration or an area ends the run at once. Exit
// codes are 0 for success or help, 1 for a failed run or a refused directory, 2 for wrong
// arguments.
const char usage[] =
    "usage: mkdemo DIR\n"
    "Makes the demo board in DIR: PENMARK.CFG, MSGAREAS.BB2, the messages of every area and\n"
    "the INBOUND and OUTBOUND directories. DIR is made when missing; a demo board made there\n"
    "before is made afresh, and a directory holding anything else is refused.\n";

// The first line mkdemo writes into PENMARK.CFG marks a directory as a demo board.
bool is_demo_board(const std::filesystem::path& dir)
{
    std::ifstream cfg(dir / "PENMARK.CFG", std::ios::binary);
    std::string first;
    std::getline(cfg, first);
    // Compares only the start, since getline leaves the CR of the CR LF on the line. A missing
    // file gives an empty line, and so false.
    return first.rfind(demo_config_mark, 0) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && argv[1][0] == '-') {
        std::fprintf(stderr, "mkdemo: unknown option %s\n%s", argv[1], usage);
        return 2;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    // A path that does not exist makes this false without an exception and goes on to be created.
    if (std::filesystem::is_directory(dir, ec) && !std::filesystem::is_empty(dir, ec)) {
        if (!is_demo_board(dir)) {
            std::fprintf(stderr, "mkdemo: %s holds files that are not a demo board; give an empty directory\n",
                         dir.c_str());
            return 1;
        }
        // Removes what is in the directory but keeps the directory itself.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            std::filesystem::remove_all(entry.path(), ec);
        if (ec) {
            std::fprintf(stderr, "mkdemo: cannot empty %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    std::filesystem::create_directories(dir, ec);
    // ec is tested and not the return value, which is also false when the directory exists.
    if (ec) {
        std::fprintf(stderr, "mkdemo: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const std::vector<DemoArea> areas = demo_areas();
    if (!demo_write_config(dir, areas)) {
        std::fprintf(stderr, "mkdemo: cannot write the configuration in %s\n", dir.c_str());
        return 1;
    }
    unsigned total = 0;
    for (const DemoArea& area : areas) {
        // Each area gets its own seed: area 2 has 1991.
        std::vector<DemoMessage> messages = demo_messages(area, 1989u + area.number);
        if (area.kind == DemoArea::echo && (area.bb2_attributes & 2048)) {
            std::vector<DemoMessage> codec = demo_codec_messages(area);
            messages.insert(messages.end(), codec.begin(), codec.end());
        }
        // The ANSI and MCI messages replace the generated list, which is empty there because
        // demo_areas gives those areas 0 messages; the codec and charset messages are appended
        // instead.
        if (area.bb2_attributes & 2)
            messages = demo_ansi_messages();
        if (area.bb2_attributes & 64)
            messages = demo_mci_messages();
        if (area.tag == "FN_SYSOP") {
            std::vector<DemoMessage> sets = demo_charset_messages();
            messages.insert(messages.end(), sets.begin(), sets.end());
        }
        if (!demo_write_area(dir, area, messages)) {
            std::fprintf(stderr, "mkdemo: cannot write area %u\n", area.number);
            return 1;
        }
        total += static_cast<unsigned>(messages.size());
    }
    std::printf("mkdemo: demo board with %u areas and %u messages in %s\n",
                static_cast<unsigned>(areas.size()), total, dir.c_str());
    return 0;
}
