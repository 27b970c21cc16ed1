/*
 * Filters the string in place and then makes sure of the closing CR, so an empty text becomes a
 * single CR.
 */
#include "base/normalise_text.h"

#include <algorithm>

void normalise_text(std::string& text)
{
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) {
                                  // Where char is signed, byte 141 is negative and would not match
                                  // without the cast.
                                  return c == '\n' || static_cast<unsigned char>(c) == 141;
                              }),
               text.end());
    if (text.empty() || text.back() != '\r')
        text.push_back('\r');
}
