#pragma once
#include <string>

// The directory of the files installed with the program: PREFIX/share/penmark for a
// program installed as PREFIX/bin/NAME, found from the running program's own path, so
// that it is right for any PREFIX. Empty when the program's path cannot be read.
std::string program_data_dir();
