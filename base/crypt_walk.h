#pragma once
#include "base/at_end_crypt_marker.h"
#include "base/kludge_run_end.h"

#include <cstdint>
#include <string>

// The walk of encryption and decryption over a text: every byte up to the end marker of the
// encrypted part goes through cipher, in order, except the kludge lines; with keep_last_cr
// a CR that ends the text is left too.
template <class Cipher>
void crypt_walk(std::string& text, bool keep_last_cr, Cipher cipher)
{
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\x01') {
            if (at_end_crypt_marker(text, i))
                break;
            i = kludge_run_end(text, i);
            continue;
        }
        if (keep_last_cr && text[i] == '\r' && i + 1 == text.size())
            break;
        text[i] = static_cast<char>(cipher(static_cast<uint8_t>(text[i])));
        ++i;
    }
}
