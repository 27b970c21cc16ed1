#pragma once
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// The full-block character: U+2588 in a UTF-8 locale, byte 219 (code page 437) otherwise.
std::string full_block();

// Writes the lines framed by full blocks: 62 columns per line, 60 of them inside the frame.
void write_usage_box(std::FILE* out, std::initializer_list<std::string_view> lines);
