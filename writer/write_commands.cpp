#include "writer/compose.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/config.h"
#include "core/error_beep.h"
#include "core/globals.h"
#include "core/temp_files.h"
#include "platform/clock.h"
#include "reader/format_message.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "reader/selection.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"

namespace {

// After a message that was not stored, the message the reader shows is read back.
void read_back_unless_saved(uint16_t count_before)
{
    if (msg_count == count_before)
        msg_read_header();
}

}  // namespace

void write_new_message(bool import)
{
    assoc_file.clear();
    if (import) {
        if (!import_message_dialog())
            return;
    } else {
        remove_temp_files();
    }
    const uint16_t count = msg_count;
    if (prepare_header(prepare_new, nullptr, nullptr, nullptr) == key_esc) {
        remove_temp_files();
        msg_read_header();
        return;
    }
    // The internal editor works below the header rows: they show the message being
    // written, not the one the reader had on the screen.
    if (!config.editor)
        draw_header(false);
    compose_message(import ? temp_text_name() : "");
    read_back_unless_saved(count);
}

void write_reply(bool net)
{
    uint16_t target = 0;
    if (net) {
        assoc_file.clear();
        if (!area_is_echo()) {
            status_box_titled(" Can't ", " Not an echo message ");
            status_wait_any();
            return;
        }
        const uint16_t alt = config.alt_board ? config.alt_board : config.net_board;
        if (alt == 0) {
            status_box_titled(" Can't ", " Don't know what # your net board is ");
            status_wait_any();
            return;
        }
        target = (area_attributes() & area_alt_echo) || config.net_board == 0 ? alt : config.net_board;
    }
    const MsgHeader& h = current_header;
    const std::string to = field_string(h.to), from = field_string(h.from), date = field_string(h.date);
    remove_temp_files();
    const bool address_lines = area_is_net();
    if (!format_message(address_lines, net ? format_net_quote : format_quote, nullptr, to, date, temp_text_name())) {
        reply_msgid.clear();
        return;
    }
    const uint16_t area = current_area, msg = current_msg;
    if (net)
        area_change(target);
    const uint16_t count = msg_count;
    if (prepare_header(net ? prepare_net_reply : prepare_reply, to.c_str(), from.c_str(), date.c_str()) != key_esc) {
        draw_header(false);
        compose_message(temp_text_name());
    } else {
        remove_temp_files();
    }
    if (net) {
        // Back to the echo message answered, whatever became of the reply.
        area_change(area);
        current_msg = msg;
        msg_read_header();
    } else {
        read_back_unless_saved(count);
    }
}

void edit_message_text()
{
    const bool was_scanned = (current_header.attr2 & attr2_scanned) != 0;
    const bool echo = area_is_echo();
    if (was_scanned) {
        status_box(" Message already scanned...edit anyway? (y-N) ");
        for (;;) {
            const int key = key_get();
            if (key == key_enter || key == key_esc || key == 'N' || key == 'n') {
                status_close();
                return;
            }
            if (key == 'Y' || key == 'y')
                break;
            error_beep();
        }
        status_close();
    } else if (echo) {
        status_box_titled(" Warning: ", " Message cannot be scanned in background while editting ");
        clock_sleep_ms(1000);
        status_close();
    }
    const MsgHeader old = current_header;
    const uint16_t msg = current_msg, count = msg_count;
    if (!format_message((area_attributes() & area_net) != 0, format_edit, nullptr, "", "", temp_text_name())) {
        reply_msgid.clear();
        return;
    }
    if (header_editor(header_change) == key_esc) {
        reply_msgid.clear();
        remove_temp_files();
        msg_read_header();
        return;
    }
    compose_message(temp_text_name());
    if (msg_count == count) {
        current_header = old;
        current_msg = msg;
        return;
    }
    // The edited copy replaces the original in the next scan: the original, unsent, is
    // marked scanned now that its copy is stored (never before, so an edit given up
    // leaves it to go out as it was).
    if (echo && !was_scanned) {
        const MsgHeader copy = current_header;
        const uint16_t copy_msg = current_msg;
        current_msg = msg;
        msg_update_header([](MsgHeader& m) { m.attr2 |= attr2_scanned; });
        current_msg = copy_msg;
        current_header = copy;
    }
}
