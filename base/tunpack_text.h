#pragma once
#include <string>

// The background copy of unpack_text: same result, no screen output, serialised with the
// other background codec runs.
bool tunpack_text(std::string& text);
