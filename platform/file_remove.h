#pragma once
#include <string>

// Deletes the file (name resolved with path_resolve). 0 or an errno value.
int file_remove(const std::string& name);
