#pragma once
#include <string>

// Cleans a text written by older software: every LF and soft carriage return (byte 141)
// is removed and a CR is added when the text does not end with one.
void normalise_text(std::string& text);
