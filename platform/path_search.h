#pragma once
#include <string>

// Looks for a file in the current directory, then in each directory of the
// colon-separated list held by the environment variable env_var. Returns the name found
// or the empty text.
std::string path_search(const std::string& name, const char* env_var);
