#include "reader/selection.h"

#include "core/charset_ids.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "core/user_names.h"
#include "reader/message_display.h"

#include <algorithm>
#include <cstdio>

std::string msg_list_line(uint16_t msg, const MsgHeader& header, std::string_view rails, int subject_width)
{
    const uint16_t* pointer = lmr_pointer(current_area);
    char marker = ' ';
    if (pointer && *pointer < msg)
        marker = '*';
    else if (header.attr2 & attr2_deleted)
        marker = '-';
    else if (is_user_name(std::string_view(header.to.data(), header.to.size())) ||
             is_user_name(std::string_view(header.from.data(), header.from.size())))
        marker = '+';
    // The names as their writer wrote them: UTF-8 where they are that, else the code page.
    const auto field = [](const auto& f, size_t columns, bool pad) {
        return header_field_column(std::string_view(f.data(), f.size()), nullptr, columns, pad);
    };
    char number[16];
    std::snprintf(number, sizeof number, "%c%-5u ", marker, msg);
    std::string out = number + field(header.from, 17, true) + ' ' + field(header.to, 17, true) + "  ";
    // The rails are cells of the code page, one column each.
    std::string rails_utf8;
    const CharsetId* screen = charset_of_screen();
    if (!screen || !charset_to_utf8(rails, *screen, rails_utf8))
        rails_utf8 = rails;
    out += rails_utf8;
    const int room = std::max(subject_width - static_cast<int>(rails.size()), 8);
    return out + field(header.subject, static_cast<size_t>(room), false);
}
