// mkdemo DIR: makes the demo board in DIR (created when missing; old base files replaced).
#include "tools/mkdemo/demo_board.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdemo DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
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
        std::vector<DemoMessage> messages = demo_messages(area, 1989u + area.number);
        if (area.kind == DemoArea::echo && (area.bb2_attributes & 2048)) {
            std::vector<DemoMessage> codec = demo_codec_messages(area);
            messages.insert(messages.end(), codec.begin(), codec.end());
        }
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
