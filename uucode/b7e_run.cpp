/*
 * Checks the encoder's command line, opens the input and the first output, and leaves the encoding
 * to b7e_encode. A failed step prints its message and returns at once: 2 for a bad command line, 1
 * for a file that cannot be used. The output is opened last, so an input that cannot be opened
 * leaves an existing output file alone.
 */
#include "uucode/b7e.h"
#include "uucode/uu_text.h"

#include <filesystem>
#include <memory>

namespace {

// Closes the input on every way out of b7e_run, since b7e_encode only borrows the stream.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}

int b7e_run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    if (args.empty()) {
        b7e_usage(err);
        return 2;
    }
    if (args.size() == 1 && args[0] == "--help") {
        b7e_usage(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::fprintf(out, "b7e %.*s\n", static_cast<int>(uu_version.size()), uu_version.data());
        return 0;
    }
    std::size_t next = 0;
    long limit = 0;
    if (!args[0].empty() && args[0][0] == '-') {
        limit = parse_line_limit(args[0]);
        if (limit <= 0) {
            std::fputs("Wrong file length arg.\n", err);
            return 2;
        }
        next = 1;
    }
    // The input name, optionally followed by "-" (ignored when splitting); anything else
    // is a mistyped command line.
    if (next >= args.size() || args.size() > next + 2 ||
        (args.size() == next + 2 && args[next + 1] != "-")) {
        b7e_usage(err);
        return 2;
    }
    const std::string& input_name = args[next];
    const bool to_stdout = args.size() == next + 2 && limit == 0;

    std::error_code ec;
    std::unique_ptr<std::FILE, FileCloser> in;
    // fopen can succeed on a directory, so in stays null for one and the check below reports it.
    if (!std::filesystem::is_directory(input_name, ec))
        in.reset(std::fopen(input_name.c_str(), "rb"));
    if (!in) {
        std::fprintf(err, "Cannot open %s\n", input_name.c_str());
        return 1;
    }

    std::string output_name = b7e_output_name(input_name);
    // Split output starts at part aa: "data.b7e" becomes "data.baa", and next_part_suffix counts
    // on from there.
    if (limit > 0)
        output_name.replace(output_name.size() - 2, 2, "aa");
    OutputFile output;
    if (to_stdout) {
        output.attach(out, "<stdout>");
    } else {
        // Opening the output would empty the input if both names reached the same file.
        if (std::filesystem::equivalent(input_name, output_name, ec)) {
            std::fprintf(err, "Cannot open %s (it is the input file)\n", output_name.c_str());
            return 1;
        }
        if (!output.open(output_name)) {
            std::fprintf(err, "Cannot open %s\n", output_name.c_str());
            return 1;
        }
    }
    return b7e_encode(in.get(), input_name, output_name, limit, output, err);
}
