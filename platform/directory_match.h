#pragma once
#include <string>
#include <vector>

// The names of the regular files in dir (resolved with path_resolve; empty means the
// current directory) that match pattern, a shell wildcard ("*", "?", "[...]") compared
// without regard to letter case, in directory order. Names only, without the directory.
std::vector<std::string> directory_match(const std::string& dir, const std::string& pattern);
