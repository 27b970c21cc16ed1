#pragma once
#include <string>

// The directory of the files installed with the program: PREFIX/share/penmark for a
// program installed as PREFIX/bin/NAME, found from the running program's own path, so
// that it is right for any PREFIX. The build puts the same files beside its programs
// (build/bin/NAME finds build/share/penmark), so a program run from the build tree finds
// them the same way. Empty when the program's path cannot be read.
std::string program_data_dir();
