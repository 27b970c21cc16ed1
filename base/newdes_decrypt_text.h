#pragma once
#include <string>

// Deciphers a message text that another program enciphered with NEWDES (marked
// ^A "ENCRYPTION: NEWDES V1.0"). The cipher text lies between the CR that ends the
// ^A "MSGSTART " line and the following CR ^A "MSGEND ", in armour digits (low four bits
// first), at most 32767 characters of it used. key has 1 to 15 characters (more are cut).
// Returns true with text holding only the deciphered bytes, up to their first NUL; a
// partial last block, which well-formed cipher texts never have, is left out. On every
// failure text is cleared and false returned: a missing marker or an empty key silently, a
// bad digit after the error box " Grunged encryption " and a key wait.
bool newdes_decrypt_text(std::string& text, const std::string& key);
