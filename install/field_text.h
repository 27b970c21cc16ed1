#pragma once
// Moving a form buffer's text in and out of the installer's checks.
#include <string>
#include <string_view>

// The text without blanks and tabs at either end.
std::string_view field_trim(std::string_view text);
// Puts text back into a form buffer of the given width: left-aligned, blank-padded, cut.
void field_store(char* buffer, size_t width, std::string_view text);
