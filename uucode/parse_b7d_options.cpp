/*
 * Reads the options of b7d from left to right and stops at the input, which is "-" for standard
 * input or the first argument without a leading dash. Returns 0 when the run can go on, 15 for a
 * bad or missing argument and 1 when something follows the input. After an error, options already
 * read stay set.
 */
#include "uucode/b7d.h"

#include <cctype>

int parse_b7d_options(const std::vector<std::string>& args, B7dOptions& options, std::FILE* msg)
{
    std::size_t i = 0;
    bool have_input = false;
    while (i < args.size() && !have_input) {
        const std::string& arg = args[i++];
        if (arg == "-") {
            options.from_stdin = true;
            have_input = true;
            break;
        }
        if (arg.empty() || arg[0] != '-') {
            options.input = arg;
            have_input = true;
            break;
        }
        // Only a dash and one character can make an option: "-N" reads as 'n', while "-nd" gives 0
        // and ends in the default case.
        char letter = arg.size() == 2 ? static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1]))) : 0;
        switch (letter) {
        case 'n':
            options.no_sequence_check = true;
            break;
        case 'd':
            options.debug = true;
            break;
        case 's':
            // i already stands past the option, so reaching the size means that no directory
            // follows.
            if (i == args.size()) {
                std::fputs("b7d: Missing source directory.\n", msg);
                return 15;
            }
            options.source = directory_prefix(args[i++]);
            break;
        case 't':
            if (i == args.size()) {
                std::fputs("b7d: Missing target directory.\n", msg);
                return 15;
            }
            options.target = directory_prefix(args[i++]);
            break;
        default:
            std::fprintf(msg, "b7d: Unknown option <%s>\n", arg.c_str());
            return 15;
        }
    }
    if (!have_input) {
        std::fputs("b7d: Missing file name.\n", msg);
        return 15;
    }
    // One input per run: anything after its name is a mistyped command line.
    if (i < args.size()) {
        b7d_usage(msg);
        return 1;
    }
    if (options.debug && !options.source.empty())
        std::fprintf(msg, "Source dir = %s\n", options.source.c_str());
    if (options.debug && !options.target.empty())
        std::fprintf(msg, "Target dir = %s\n", options.target.c_str());
    return 0;
}
