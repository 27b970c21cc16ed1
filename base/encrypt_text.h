#pragma once
#include <string>

// Enciphers a message body with the ENCRYPTX method under key. The text ends at its first
// NUL, if it holds one. Kludge runs are passed over, and an ^A "ENDCRYPTX" CR line (either
// case) ends the enciphered part. The result replaces text: normally the armour form (see
// armour_text); a text of more than 32700 characters, or one there is no memory to armour,
// stays in binary form after the status message " Too long for ASCII encoding -- better not
// route it " and a key wait. An empty key or text leaves the text unchanged.
void encrypt_text(const std::string& key, std::string& text);
