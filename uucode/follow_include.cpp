#include "uucode/b7d.h"

#include <filesystem>

int follow_include(B7dRun& run, std::string_view line, char& expected_part)
{
    const bool debug = run.options.debug;
    std::FILE* msg = run.msg;
    // The name comes from the text: only a file of the source directory is read.
    std::string name = text_base_name(line_field(line, 2));
    if (name.empty()) {
        std::fputs("b7d: Missing include file name.\n", msg);
        return 17;
    }
    std::string path = run.options.source + name;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(msg, "b7d: Freopen abort: %s\n", path.c_str());
        return 9;
    }
    // Same device and inode as a file read before (or the one being read): a ring of
    // includes, whose output would grow until the disk is full.
    if (std::filesystem::exists(path, ec)) {
        run.left.push_back(run.input.name());
        for (const std::string& before : run.left) {
            if (std::filesystem::equivalent(path, before, ec)) {
                std::fprintf(msg, "b7d: Include file read before: %s\n", path.c_str());
                return 9;
            }
        }
    }
    if (run.input.open(path)) {
        if (debug)
            std::fprintf(msg, "Reading next section from: %s\n", path.c_str());
    } else if (debug) {
        // The parts may follow one another in the same text.
        std::fprintf(msg, "Cant find: %s\n", path.c_str());
        std::fputs("Continuing to read same file.\n", msg);
    }

    std::string begin_line;
    int status = read_to_begin(run, begin_line);
    if (status < 0) {
        std::fprintf(msg, "b7d: No begin line after include: %s\n", path.c_str());
        return 12;
    }
    if (status > 0)
        return status;
    std::string_view part = line_field(begin_line, 3);
    if (part.empty()) {
        std::fprintf(msg, "b7d: Missing part name, in included file: %s\n", path.c_str());
        return 13;
    }
    expected_part = expected_part == 'z' ? 'a' : static_cast<char>(expected_part + 1);
    if (part[0] != expected_part) {
        std::fprintf(msg, "b7d: Part suffix mismatch: <%c> instead of <%c>.\n", part[0], expected_part);
        return 14;
    }
    if (debug)
        std::fprintf(msg, "Reading part %c\n", expected_part);
    return 0;
}
