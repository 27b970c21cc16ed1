/*
 * Gets current_msg ready for display: reads the text, picks out its control lines, deciphers it,
 * converts it and draws the header names. Zero means the view is ready; any other result is a key,
 * which read_message returns without entering the command loop. Only the zero path raises
 * highest_seen, so unreadable, excluded and typed-past messages leave it alone.
 */
#include "reader/command_loop.h"

#include "base/decrypt_text.h"
#include "base/msg_access.h"
#include "base/newdes_decrypt_text.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "platform/input.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/prompts.h"

#include <algorithm>

namespace {

// Repeats the current reading direction, so a message that cannot be shown is passed over the same
// way the user was going.
int onward_key()
{
    return read_direction < 0 ? key_ctrl_pgup : key_ctrl_pgdn;
}

bool thread_excluded()
{
    for (const std::string& id : excluded_ids)
        if (id == last_msgid || id == last_reply)
            return true;
    return false;
}

void decipher(std::string& text)
{
    was_encrypted = false;
    if (find_in_text(512, "\r\x01" "ENCRYPTX\r", text) != std::string::npos) {
        const std::string key = ask_line(static_cast<int>(crypt_key_max), 0, crypt_key.c_str(),
                                         "Enter decryption key:", true);
        if (!key.empty()) {
            crypt_key = key;
            decrypt_text(key, text);
        }
        // Set even when no key was entered and the text stays enciphered.
        was_encrypted = true;
    }
    if (find_in_text(1024, "\x01" "ENCRYPTION: NEWDES V1.0\r", text) != std::string::npos) {
        const std::string key = ask_line(15, 0, crypt_key.c_str(), "Enter decryption key:", true);
        if (!key.empty())
            newdes_decrypt_text(text, key);
        was_encrypted = false;
    }
}

}  // namespace

int prepare_message(MsgView& view, uint16_t& highest_seen)
{
    view_clear(view);
    status_close();
    // Cleared first, so the charset of the previous message cannot reach text_to_unicode below.
    header_charset = nullptr;
    std::optional<std::string> text = msg_read_text();
    if (!text) {
        status_box_titled(" ERROR ", " Couldn't get text ");
        error_beep();
        const int key = mouse_wait(0, nullptr);
        status_close();
        return key == key_esc ? key_esc : onward_key();
    }
    view.text = std::move(*text);
    // The text ends at its first NUL, as everywhere in the base.
    view.text.resize(std::min(view.text.size(), view.text.find('\0')));

    orig_domain.clear();
    fix_origin_address(view.text);
    last_subtopic = kludge_value(view.text, "SUB:", kludge_value_max);
    urgent_text = kludge_value(view.text, "URGENT", urgent_text_max, 1);
    assoc_file = kludge_value(view.text, "ASSOC:", kludge_value_max);
    // Tested before decipher, so an excluded message never asks for a key.
    if (thread_excluded())
        return onward_key();

    decipher(view.text);
    if (!show_kludges)
        strip_seen_by(view.text);
    trim_trailing_cr(view.text);
    view.utf8 = text_to_unicode(view.text, header_charset);
    draw_header_names();

    // A key typed ahead that moves on is taken at once, without showing the page; any
    // other waits for the command loop.
    if (key_ready()) {
        // Only peeked at: a key that does not move on must stay queued.
        const int key = input_key_peek();
        if (key == key_ctrl_pgup || key == key_left) {
            input_key_take();
            // Stored so that onward_key follows the same direction if the next message has to be
            // passed over.
            read_direction = -1;
            return key;
        }
        if (key == key_ctrl_pgdn || key == key_right) {
            input_key_take();
            read_direction = 1;
            return key;
        }
    }

    highest_seen = std::max(highest_seen, current_msg);
    view_reset(view);
    slow_output = false;
    return 0;
}
