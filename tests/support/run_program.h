#pragma once
#include <string>
#include <utility>
#include <vector>

// The outcome of one run of a program.
struct ProgramRun {
    int status = -1;  // exit status, or 128 + signal number
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs program with args in directory dir, standard input from /dev/null and standard
// output and error captured (so the program sees no terminal). env holds variables to set
// ("NAME", "value") or, with an empty value, to remove for the child.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                       const std::vector<std::pair<std::string, std::string>>& env = {});
