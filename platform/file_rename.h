#pragma once
#include <string>

// Renames from to to (names resolved with path_resolve), replacing an existing to.
// 0 or an errno value.
int file_rename(const std::string& from, const std::string& to);
