#pragma once
#include "uucode/line_reader.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The 6-bit value of every character, or invalid; pad fills lines cut short in transit.
struct CharMap {
    static constexpr unsigned char invalid = 0xFF;
    std::array<unsigned char, 256> value{};
    char pad = ' ';
};

struct B7dOptions {
    bool debug = false;
    bool no_sequence_check = false;
    bool from_stdin = false;
    std::string source;  // put in front of the input name and every include name
    std::string target;  // put in front of every output name
    std::string input;
};

// Sequence checking of one encoded file.
struct SequenceState {
    char expected = 'z';
    bool check = true;
    bool first_line = true;
    bool second_line = false;
};

// Everything one run of the decoder works on.
struct B7dRun {
    B7dOptions options;
    CharMap map;
    LineReader input;
    std::FILE* msg = nullptr;
    int decoded = 0;
    // The files the input has left for an include: one that comes round again would make
    // the decoding run for ever.
    std::vector<std::string> left;
};

// The decoder's command line (without the program name): "-" reads in; every message goes
// to msg. Returns the exit status.
int b7d_run(const std::vector<std::string>& args, std::FILE* in, std::FILE* msg);

// The usage box, on msg.
void b7d_usage(std::FILE* msg);

// Reads the options and the input name; 0 when they are good, else the exit status after
// its message.
int parse_b7d_options(const std::vector<std::string>& args, B7dOptions& options, std::FILE* msg);

// A -s or -t directory as the prefix of file names ("\" read as "/", ending in "/").
std::string directory_prefix(std::string dir);

// Characters 32 to 95 are 0 to 63; the backquote is 0 and the tilde 62 as well.
CharMap default_char_map();

// The file name part of a name taken from encoded text: no directory, not "." or "..";
// empty when nothing usable is left.
std::string text_base_name(std::string_view name);

// Field index (from 1) of a line split at blanks; with to_end, from that field to the end
// of the line. Empty when the line has fewer fields.
std::string_view line_field(std::string_view line, int index, bool to_end = false);

// Reads the lines after a "table" line into map; 0, or the exit status after its message.
int read_table_block(LineReader& in, CharMap& map, std::FILE* msg);

// Skips to the next line beginning with "begin", reading table blocks on the way; 0 with
// the line in begin_line, -1 at end of input, or a table block's exit status.
int read_to_begin(B7dRun& run, std::string& begin_line);

// Decodes one encoded file from its begin line to "end"; 0, or the exit status.
int decode_file(B7dRun& run, const std::string& begin_line);

// Continues the input in the file named by an include line and checks the part letter of
// its begin line against the one expected next; 0, or the exit status.
int follow_include(B7dRun& run, std::string_view line, char& expected_part);

// Checks the sequence character of the next data line; false when it is wrong.
bool check_sequence(SequenceState& state, char sequence, bool debug, std::FILE* msg);

// Decodes the groups of four characters after the count into n bytes; out has room for
// n rounded up to a multiple of 3.
void decode_groups(const CharMap& map, const char* text, std::size_t n, unsigned char* out);

// Makes the decoded file read-only when the begin line's octal mode lacks owner write.
void apply_begin_mode(const std::string& path, std::string_view mode);
