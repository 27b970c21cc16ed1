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
    constexpr std::string_view marker = "\r\x01" "ENCRYPTX";
    const size_t at = text->find(marker);
    if (at != std::string::npos)
        text->erase(at, marker.size());
    // Stored plain (and unpacked): a packed text may be shorter than its plain form.
    if (msg_change_text(*text) == 0)
        was_encrypted = false;
}
