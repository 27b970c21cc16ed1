#include "reader/format_message.h"

#include "base/msg_access.h"
#include "core/area_record.h"
#include "reader/reader_state.h"
#include "ui/message_box.h"

void print_message()
{
    const bool address_lines = current_area_rec && (current_area_rec->attributes & (area_net | area_alternate));
    // The formatter puts its own idea of the sender's domain in place of the one shown.
    const std::string shown_domain = orig_domain;
    status_box_titled(" Hold ", " Printing ");
    const int printed = format_message(address_lines, format_print, nullptr, "", "", "PRN");
    msg_read_header();
    orig_domain = shown_domain;
    if (printed)
        status_box_titled(" Okay ", " Complete ");
}
