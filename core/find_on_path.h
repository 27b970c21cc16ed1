#pragma once
#include <string>

// Looks for a file in the current directory and the directories of PATH, then in the
// current directory and the directories of KPATH. Returns the name found, or the empty
// text when the file is nowhere.
std::string find_on_path(const std::string& name);
