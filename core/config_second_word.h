#pragma once
#include <string_view>

// The text after the first word of value and the blanks behind it.
std::string_view config_second_word(std::string_view value);
