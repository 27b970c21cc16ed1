#pragma once
#include <string>
#include <vector>

// Runs a command line without a shell: the line is split into words as command_words
// splits it and the program is found on PATH. An empty line runs the command processor
// ($COMSPEC, else $SHELL, else /bin/sh). With a directory the child starts in it. The child
// shares the terminal; the caller hands the screen over before and takes it back after.
// Returns the exit status, 128 + the signal number when the child was killed, or -1 when
// the program could not be started.
int process_run(const std::string& command_line, const std::string& directory = {});

// Runs a script through the command processor: "$COMSPEC /c NAME args" when COMSPEC is
// set, else "/bin/sh NAME args". NAME is looked up in the current directory, then on
// PATH. Returns as process_run.
int process_run_script(const std::string& name, const std::vector<std::string>& args);

// Runs argv[0] (found on PATH) with the given words. Returns as process_run.
int process_spawn(const std::vector<std::string>& argv);

// Runs a script as process_run_script does, with its standard input, output and error on
// the null device, and without the terminal (for background threads). Returns as
// process_run.
int process_run_script_quiet(const std::string& name, const std::vector<std::string>& args);
