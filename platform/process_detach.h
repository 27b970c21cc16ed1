#pragma once
#include <string>
#include <vector>

// Starts program (a full file name) in the background with argv as its arguments, argv[0]
// included: in a session of its own, with standard input, output and error on /dev/null,
// so it never takes the terminal from the program. It is not waited for (a thread of its
// own reaps it when it ends). False when it could not be started.
bool process_detach(const std::string& program, const std::vector<std::string>& argv);
