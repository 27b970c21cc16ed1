#pragma once
#include <string>

// Creates the file (name resolved with path_resolve, so a file whose name differs only in
// letter case counts as the same) and writes the bytes into it, but never touches a file
// that exists: then EEXIST. An executable file gets the run bit (as the umask allows).
// 0 or an errno value; a file left half-written by a failed write is removed.
int file_write_new(const std::string& name, const std::string& bytes, bool executable = false);
