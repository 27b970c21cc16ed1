#pragma once
#include <string>

// Deciphers an ENCRYPTX message text in place under key (the text ends at its first NUL,
// if it holds one). Removes the armour first when the text holds ^A "ASCII" CR; a bad
// armour shows the error box " Grunged encryption " with a key wait, and the part decoded
// before the fault is deciphered. Kludge runs are passed over, an ^A "ENDCRYPTX" CR line
// (either case) ends the enciphered part, and a CR as the very last byte is left as it is.
// The marker lines stay in the text. The result is never longer than the text given. An
// empty key or text leaves the text unchanged; a wrong key gives unreadable text.
void decrypt_text(const std::string& key, std::string& text);
