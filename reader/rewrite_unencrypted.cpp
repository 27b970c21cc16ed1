#include "reader/command_loop.h"

#include "base/decrypt_text.h"
#include "base/msg_access.h"
#include "core/error_beep.h"
#include "reader/reader_state.h"

void rewrite_unencrypted()
{
    if (!was_encrypted || crypt_key.empty()) {
        error_beep();
        return;
    }
    // The stored text, not the one on screen: that one may be rotated or have lost its
    // SEEN-BY lines.
    std::optional<std::string> text = msg_read_text();
    if (!text)
        return;
    decrypt_text(crypt_key, *text);
    const size_t marker = text->find("\r\x01" "ENCRYPTX");
    if (marker != std::string::npos)
        text->erase(marker, 9);
    // Stored plain (and unpacked): a packed text may be shorter than its plain form.
    if (msg_change_text(*text) == 0)
        was_encrypted = false;
}
