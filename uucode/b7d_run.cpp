/*
 * Carries one decoding from the command line to the exit status. Options are parsed first, the
 * input is opened or attached to run.input, and then read_to_begin and decode_file take turns on
 * that one reader until it is exhausted. Both work through the shared B7dRun. An include met
 * inside decode_file can move the reader to another file, which the loop then goes on reading.
 */
#include "uucode/b7d.h"
#include "uucode/uu_text.h"

int b7d_run(const std::vector<std::string>& args, std::FILE* in, std::FILE* msg)
{
    if (args.empty()) {
        b7d_usage(msg);
        return 1;
    }
    if (args.size() == 1 && args[0] == "--help") {
        b7d_usage(msg);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::fprintf(msg, "b7d %.*s\n", static_cast<int>(uu_version.size()), uu_version.data());
        return 0;
    }
    B7dRun run;
    run.msg = msg;
    int status = parse_b7d_options(args, run.options, msg);
    if (status != 0)
        return status;
    if (run.options.from_stdin) {
        run.input.attach(in, "<stdin>");
    } else {
        std::string name = run.options.source + run.options.input;
        if (!run.input.open(name)) {
            std::fprintf(msg, "b7d: Can't open %s\n", name.c_str());
            return 2;
        }
    }
    // One input may hold several encoded files: decode them all.
    for (;;) {
        // A table belongs to the file it precedes; a later file without one (plain
        // uuencode) is read with the default map.
        run.map = default_char_map();
        std::string begin_line;
        status = read_to_begin(run, begin_line);
        if (status > 0)
            return status;
        if (status < 0) {
            // A read error also ends the lines, so it is told apart here before the end counts as
            // normal.
            if (run.input.failed()) {
                std::fprintf(msg, "b7d: Read error in %s\n", run.input.name().c_str());
                return 2;
            }
            // Text after the last decoded file is no error; status 3 is for input that held none.
            if (run.decoded == 0) {
                std::fputs("b7d: No begin line.\n", msg);
                return 3;
            }
            if (run.options.debug)
                std::fputs("End of file.\n", msg);
            return 0;
        }
        status = decode_file(run, begin_line);
        if (status != 0)
            return status;
        ++run.decoded;
    }
}
