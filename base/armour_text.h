#pragma once
#include <string>

// Converts an enciphered text into the armour form: ^A "ASCII" CR, then every byte outside
// a kludge run as two digits of "0123456789ABCDEF", low four bits first; kludge runs are
// copied as they are, and so is everything from an ^A "ENDCRYPTX" CR line on. Returns
// false with the text unchanged when there is no memory for the armour.
bool armour_text(std::string& text);
