#include "writer/replies.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/globals.h"
#include "core/net_address.h"
#include "core/temp_files.h"
#include "platform/file.h"
#include "reader/format_message.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "writer/compose.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"

#include <cctype>
#include <cstdio>

namespace {

// Turns current_header (the message that asked) into its receipt and writes the receipt's
// text into MSGTMP; false when MSGTMP cannot be written.
bool prepare_receipt()
{
    MsgHeader& h = current_header;
    const std::string old_from = field_string(h.from), old_date = field_string(h.date);
    h.attr = attr_private | attr_kill | attr_local | attr_receipt;
    // A new netmail message: nothing the old one carried (Scanned, Deleted, Keep ...)
    // may keep the receipt from going out.
    h.attr2 = attr2_net;
    set_field(h.to, old_from);
    set_field(h.from, current_user_name);
    set_field(h.date, make_date_string());
    header_set_destination(h, header_origin(h));
    header_set_origin(h, current_address);

    remove_temp_files();
    char body[80];
    const int n = std::snprintf(body, sizeof body, "\rMsg dated %.19s was received.\r", old_date.c_str());
    File out;
    if (out.open(temp_text_name(), FileAccess::read_write, FileShare::deny_none, file_create | file_truncate) != 0)
        return false;
    return out.write(body, static_cast<size_t>(n)) == n;
}

}  // namespace

void return_receipt()
{
    if (!(current_header.attr & attr_rreq) || !area_is_net())
        return;
    status_box_titled(" Return Receipt Requested ", " Shall I send one? (y/N) ");
    const int key = key_get();
    bool reread = true;
    if (key >= 0 && key < 256 && std::toupper(key) == 'Y') {
        status_box_titled(" On ", " It ");
        const uint16_t msg = current_msg;
        if (prepare_receipt())
            compose_message(temp_text_name());
        else
            remove_temp_files();
        current_msg = msg;
        reread = msg_read_header() == 0;
    }
    status_close();
    // The bit is cleared in the record as it stands on disk, and only once the message
    // that asked is back in memory, never over the receipt's header.
    if (reread)
        msg_update_header([](MsgHeader& m) { m.attr &= static_cast<uint16_t>(~attr_rreq); });
}
