#pragma once
#include <cstddef>
#include <string_view>

// The end of the kludge run that starts at pos (a byte 1): just past the next CR, or the
// end of the text when no CR follows.
size_t kludge_run_end(std::string_view text, size_t pos);
