#pragma once
#include <string_view>

// True when the name (a header's From or To field, trailing blanks ignored) is one of the
// user's names (config.aliases, without regard to case), or "SYSOP" for user number 1.
bool is_user_name(std::string_view name);
