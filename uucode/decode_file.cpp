/*
 * Turns the lines between a begin line and "end" into one output file. A data line is padded to
 * its full length, checked for its sequence letter, decoded by decode_groups into space reserved
 * in the output, and committed. An include line sends the reader on to the next part through
 * follow_include while the output stays open. The output is closed before the begin line's mode is
 * applied to it.
 */
#include "uucode/b7d.h"
#include "uucode/output_file.h"

#include <cstring>
#include <filesystem>

namespace {

// Longest data line: the count and 21 groups (63 bytes).
constexpr std::size_t max_data_bytes = 63;

// Trailing spaces are dropped first, so "end" followed by blanks still closes the file.
bool is_end_line(std::string_view line)
{
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return line == "end";
}

void print_bad_line(std::FILE* msg, std::string_view line)
{
    std::fprintf(msg, "Bad line =%.*s\n", static_cast<int>(line.size()), line.data());
}

}

int decode_file(B7dRun& run, const std::string& begin_line)
{
    const bool debug = run.options.debug;
    std::FILE* msg = run.msg;
    // The name comes from the text: the file is always written inside the target directory.
    std::string name = text_base_name(line_field(begin_line, 3, true));
    if (name.empty()) {
        std::fputs("b7d: Missing filename in begin line.\n", msg);
        return 10;
    }
    std::string path = run.options.target + name;
    OutputFile out;
    // Creating the output must not truncate the text being read.
    std::error_code ec;
    if (std::filesystem::equivalent(path, run.input.name(), ec) || !out.open(path)) {
        std::fprintf(msg, "b7d: Cannot open output file: %s\n", path.c_str());
        return 4;
    }
    if (debug)
        std::fprintf(msg, "Begin uudecoding: %s\n", path.c_str());

    SequenceState sequence;
    sequence.check = !run.options.no_sequence_check;
    // The letter of the part being read. follow_include advances it before comparing, so the first
    // include must lead to a part name beginning with 'b'.
    char expected_part = 'a';
    std::string_view line;
    // A copy, because padding may be added and line is a read-only view into the reader's buffer.
    char text[LineReader::max_line + 1];
    for (;;) {
        if (!run.input.next(line)) {
            std::fputs("b7d: EOF before end.\n", msg);
            return 8;
        }
        if (line.empty())
            continue;
        // The first character holds the byte count: 'M' is 77 - 32 = 45 in the default map.
        unsigned count = run.map.value[static_cast<unsigned char>(line[0])];
        // A table may make 'e' a data character; a line of "end" alone still ends the file.
        if (count == CharMap::invalid || is_end_line(line)) {
            if (line.starts_with("end"))
                break;
            // Reached only when the map gives 'i' no value; otherwise the line is taken as data.
            if (line.starts_with("include")) {
                int status = follow_include(run, line, expected_part);
                if (status != 0)
                    return status;
                // The sequence state is kept, as the encoder's letters run on across parts.
                continue;
            }
            std::fprintf(msg, "b7d: Bad prefix line %d in file: %s\n", run.input.line_number(),
                         run.input.name().c_str());
            if (debug)
                print_bad_line(msg, line);
            return 11;
        }
        if (count == 0)
            continue;

        // Lines whose trailing blanks were stripped in transit get their padding back.
        std::size_t expected = 1 + 4 * ((count + 2) / 3);
        // For count 45, expected is 1 + 4 * 15 = 61, so a line cut to 58 characters gets three
        // pads.
        std::size_t length = line.size();
        std::memcpy(text, line.data(), length);
        if (length < expected) {
            std::memset(text + length, run.map.pad, expected - length);
            length = expected;
        }
        if (debug) {
            for (std::size_t i = 0; i < expected; ++i) {
                if (run.map.value[static_cast<unsigned char>(text[i])] == CharMap::invalid) {
                    std::fprintf(msg, "Non uuencoded char <%c>, line %d in file: %s\n", text[i],
                                 run.input.line_number(), run.input.name().c_str());
                    print_bad_line(msg, line);
                    return 16;
                }
            }
        }
        // A line without a letter gives NUL, which switches the check off on the first data line
        // and fails it once the check is on.
        char letter = length > expected ? text[expected] : '\0';
        char wanted = sequence.expected;
        if (!check_sequence(sequence, letter, debug, msg)) {
            std::fprintf(msg, "b7d: Wrong sequence line %d in %s\n", run.input.line_number(),
                         run.input.name().c_str());
            if (debug)
                std::fprintf(msg, "Sequence char is <%c> instead of <%c>.\n", letter, wanted);
            return 18;
        }
        decode_groups(run.map, text + 1, count,
                      reinterpret_cast<unsigned char*>(out.reserve(max_data_bytes)));
        // decode_groups writes whole groups: count 4 produces 6 bytes, of which only 4 are kept.
        out.commit(count);
        if (out.failed())
            break;
    }
    if (!out.close()) {
        std::fputs("b7d: Error on writing decoded file.\n", msg);
        return 18;
    }
    apply_begin_mode(path, line_field(begin_line, 2));
    if (debug)
        std::fprintf(msg, "End uudecoding: %s\n", path.c_str());
    return 0;
}
