#pragma once
#include <string>
#include <vector>

// What ulmake prints first on every run, and alone for --help.
inline constexpr const char* ulmake_usage =
    "\n\nUsage: ULMAKE\n\nIndexes FIDOUSER.LST (to FIDOUSER.IDX) for use with Korrin-OS/2 and "
    "Penmark for Linux.\nFIDOUSER.LST must be in the default directory.\n";

// Exit status for an argument ulmake does not take.
inline constexpr int ulmake_bad_argument = 4;

// The ulmake program: builds FIDOUSER.IDX from FIDOUSER.LST in the directory given ("" is
// the current directory; otherwise it ends with a separator). Returns the exit status:
// 0 built or already current, 1 no list, 2 list not readable, 3 index not writable.
int ulmake_main(const std::string& dir);

// The command line: --help (or -h) prints the usage alone (status 0); any other argument
// is refused on standard error (ulmake_bad_argument); none runs ulmake_main("").
int ulmake_command(const std::vector<std::string>& args);
