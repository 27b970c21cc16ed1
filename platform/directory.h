#pragma once
// The current working directory of the process.
#include <string>

// The current directory; empty when it cannot be read.
std::string directory_current();
// Makes path the current directory; false when it cannot.
bool directory_change(const std::string& path);
#include <vector>

// The names of the entries of a directory (without "." and ".."), in no set order; empty
// when it cannot be read.
std::vector<std::string> directory_list(const std::string& path);
