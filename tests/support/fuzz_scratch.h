#pragma once
// Scratch directories and files for the fuzz entries that hand their input to a reader of
// files: one directory per entry for the whole run, emptied between inputs.
#include <cstddef>
#include <cstdint>
#include <string>

// A fresh directory under /tmp named after tag, ending in "/".
std::string fuzz_scratch_dir(const char* tag);
void fuzz_write_file(const std::string& name, const uint8_t* data, size_t size);
void fuzz_write_file(const std::string& name, const std::string& data);
std::string fuzz_read_file(const std::string& name);
// Removes everything inside dir.
void fuzz_clear_dir(const std::string& dir);
// The settings and board globals back at their defaults, so that one input (or a test run
// between two) leaves nothing behind for the next.
void fuzz_reset_globals();
