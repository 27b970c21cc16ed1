/*
 * Shows warnings about a doubtful addressee or address while a header is being accepted. None of
 * them stops the save: some wait for the user, the others show for half a second. Names are
 * compared as typed in the form, addresses as numbers from the edited header.
 */
#include "writer/header_form.h"

#include "core/text_clean.h"
#include "platform/clock.h"
#include "ui/message_box.h"

#include <string>

namespace {

// Blanks around a name, such as padding in the buffer, must not make equal names differ.
std::string trimmed(const char* buffer)
{
    std::string text = buffer;
    strip_leading_blanks(text);
    strip_trailing_blanks(text);
    return text;
}

void glimpse(const char* text)
{
    status_box_titled(" Warning ", text);
    clock_sleep_ms(500);
    status_close();
}

}  // namespace

void header_warnings(const MsgHeader& edited)
{
    const HeaderForm& f = header_form;
    const std::string to = trimmed(f.to);
    if (text_equal_any_case(trimmed(f.from), to)) {
        status_box_titled(" Warning ", " From = To ");
        status_wait_any();
    }
    if (header_netmail_area() && text_equal_any_case(to, "ALL"))
        glimpse(" Netmail addressed to \"All\" ");
    if (header_echomail_area() && text_equal_any_case(to, "SYSOP"))
        glimpse(" Echomail addressed to \"Sysop\" ");
    const MsgHeader& h = edited;
    // Only a message with attr2_net set is checked. Equal zone, net, node and point means it is
    // addressed to its own origin, and the warning waits. If only the points differ, as with
    // 1:2/3.0 and 1:2/3.4, the warning is just a glimpse.
    if ((h.attr2 & attr2_net) && h.dest_zone == h.orig_zone && h.dest_node == h.orig_node &&
        h.dest_net == h.orig_net) {
        if (h.dest_point == h.orig_point) {
            status_box_titled(" Warning ", " Possibly misaddressed ");
            status_wait_any();
        } else {
            glimpse(" Possibly misaddressed ");
        }
    }
}
