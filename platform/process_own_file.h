#pragma once
#include <string>

// The full name of the running program's file; empty when it cannot be told.
std::string process_own_file();

// The program named name in the directory of the running program's file (the other
// programs of a build or of an installation), when it is there and may be run; else empty.
std::string process_sibling_program(const std::string& name);
