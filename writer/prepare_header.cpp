/*
 * Turns current_header in place into the header of a new message or an answer, runs the header
 * editor on it and then writes the optional info file. For an answer the header must still hold
 * the message being answered, since its sender, subject, origin and private bit are read before
 * they are overwritten.
 */
#include "writer/compose.h"

#include "base/current_header.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/net_address.h"
#include "core/temp_files.h"
#include "platform/file_remove.h"
#include "reader/format_message.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"
#include "ui/key_codes.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"

#include <strings.h>

namespace {

// "Re: " and the subject answered without its own "Re:" prefixes, within 53 characters.
std::string reply_subject(const std::string& old)
{
    size_t i = 0;
    // Each pass drops one prefix, in any case, and the blanks behind it: "Re: RE:  Test" leaves i
    // at 9 and gives "Re: Test".
    while (old.size() - i >= 3 && strncasecmp(old.c_str() + i, "Re:", 3) == 0) {
        i += 3;
        while (i < old.size() && old[i] == ' ')
            ++i;
    }
    if (i >= old.size())
        return "Re: Nothing at all";
    return "Re: " + old.substr(i, 53);
}

}  // namespace

int prepare_header(uint8_t kind, const char* was_to, const char* from, const char* date)
{
    // Copied before the header changes, so the info file gets the old values even if the pointers
    // lead into current_header; null becomes empty.
    const std::string old_to = was_to ? std::string(was_to).substr(0, 35) : std::string();
    const std::string old_from = from ? std::string(from).substr(0, 35) : std::string();
    const std::string old_date = date ? std::string(date).substr(0, 39) : std::string();

    const uint16_t saved_msg = current_msg, saved_count = msg_count;
    ++msg_count;
    current_msg = msg_count;

    MsgHeader& h = current_header;
    if (kind == prepare_new) {
        set_field(h.to, "All");
        set_field(h.subject, "Miscellaneous");
        h.dest_point = 0;
        h.dest_node = current_address.node;
        h.dest_net = current_address.net;
        h.dest_zone = current_address.zone;
        orig_domain = current_address.domain.substr(0, orig_domain_max);
        reply_msgid.clear();  // a new message answers none
    } else {
        const std::string answered_from = field_string(h.from);
        set_field(h.to, answered_from);
        set_field(h.subject, reply_subject(field_string(h.subject)));
        // Needs the old origin, so it must come before header_set_origin puts this system's
        // address there.
        header_set_destination(h, header_origin(h));
    }
    h.times_read = 0;
    h.cost = 0;  // the nodelist look-up of the header editor fills it in; never the old message's
    header_set_origin(h, current_address);
    set_field(h.date, make_date_string());
    set_field(h.from, current_user_name);

    // Taken before attr is replaced as a whole; an echo area drops the private bit.
    const bool keep_private = (h.attr & attr_private) && !(area_attributes() & area_echo);
    h.attr = attr_local;
    h.attr2 = 0;
    if (area_is_net()) {
        h.attr = static_cast<uint16_t>((config.default_attributes & ~attr_sent) | attr_local);
        h.attr2 |= attr2_net;
    }
    if (keep_private)
        h.attr |= attr_private;
    if (area_is_echo())
        h.attr2 |= attr2_echo;
    if (h.dest_zone == 0)
        h.dest_zone = current_address.zone;
    h.reply_to = h.reply_next = 0;

    const int key = header_editor(header_new);
    // The raised numbers hold only while the header is edited, so both are put back whichever key
    // ended the editor.
    current_msg = saved_msg;
    msg_count = saved_count;
    if (key == key_esc) {
        reply_msgid.clear();  // an abandoned reply leaves no link for the next message
        return key_esc;
    }

    file_remove(temp_info_name());
    if (!config.make_info)
        return key_f10;
    if (!write_info_file(kind, old_to, old_from, old_date)) {
        // A failure here is only reported; the caller still gets key_f10 and goes on.
        error_box(" Cannot open info file... ");
        status_wait_any();
    }
    return key_f10;
}
