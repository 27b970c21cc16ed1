#pragma once
#include <string>

enum class ArmourResult {
    none,     // no ^A "ASCII" CR marker: the text is in binary form
    removed,  // the armour is decoded
    grunged,  // a bad digit pair: the text holds what was decoded before it
};

// Removes the ENCRYPTX armour: the first ^A "ASCII" CR is taken out and the text decoded in
// place from its start. Kludge runs and CRs are copied; an ^A "ENDCRYPTX" CR line (either
// case) and everything after it are copied and end the decoding; any other character
// starts a pair of digits, low four bits first, neither of which may be a CR. The result is
// never longer than the text given.
ArmourResult remove_armour(std::string& text);
