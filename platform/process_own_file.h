#pragma once
#include <string>

// The full name of the running program's file; empty when it cannot be told.
std::string process_own_file();
