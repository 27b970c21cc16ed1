#pragma once
#include <string>

// The ulmake program: builds FIDOUSER.IDX from FIDOUSER.LST in the directory given ("" is
// the current directory; otherwise it ends with a separator). Returns the exit status:
// 0 built or already current, 1 no list, 2 list not readable, 3 index not writable.
int ulmake_main(const std::string& dir);
