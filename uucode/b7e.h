#pragma once
#include "uucode/output_file.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The encoder's command line (without the program name): encoded text goes to files in the
// current directory, or to out after "-"; messages go to err. "--help" alone writes the
// usage box and "--version" alone the name and version, both on out, with status 0.
// Returns the exit status.
int b7e_run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The usage box, on err.
void b7e_usage(std::FILE* err);

// The line limit of a "-n" argument: n when it is a decimal number above 0, else 0.
long parse_line_limit(std::string_view arg);

// The first output name: the input's base name cut at its first '.' and to 10 characters,
// with ".b7e" appended.
std::string b7e_output_name(const std::string& input_name);

// Advances the two-letter part suffix that ends name (aa, ab ... az, ba ... zz). False when
// the suffix is already "zz": the next one would reuse the first file's name.
bool next_part_suffix(std::string& name);

// Encodes n (at most 45) bytes as one data line with its count and sequence characters and
// LF into out (room for 63 characters); returns the number of characters written.
std::size_t encode_line(const unsigned char* data, std::size_t n, char sequence, char* out);

// Encodes the open input into out, which is already open on output_name. With a limit above
// 0 the text is split into parts of about that many lines, named after output_name.
// Returns the exit status; messages go to err.
int b7e_encode(std::FILE* in, const std::string& input_name, std::string output_name, long limit,
               OutputFile& out, std::FILE* err);
