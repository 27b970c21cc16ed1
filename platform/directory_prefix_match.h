#pragma once
// The files of a directory whose names begin with a given text, as a "NAME.*" pattern
// finds them on the systems the board's files come from.
#include <string>
#include <vector>

// Full names (directory + name) of the regular files in directory whose names begin with
// prefix, letters compared without regard to case; sorted. Empty when the directory
// cannot be read. directory is a prefix: empty for the current directory, else ending
// in its separator.
std::vector<std::string> directory_prefix_match(const std::string& directory, const std::string& prefix);
