/*
 * Builds one row of the message list: marker, number and both names in fixed columns, then the
 * tree rails and as much of the subject as still fits.
 */
#include "reader/selection.h"

#include "core/globals.h"
#include "core/lmr.h"
#include "core/user_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string msg_list_line(uint16_t msg, const MsgHeader& header, std::string_view rails, int subject_width)
{
    const uint16_t* pointer = lmr_pointer(current_area);
    char marker = ' ';
    // The first test that holds wins, so a deleted message beyond the pointer shows '*', not '-'.
    if (pointer && *pointer < msg)
        marker = '*';
    else if (header.attr2 & attr2_deleted)
        marker = '-';
    else if (is_user_name(std::string_view(header.to.data(), header.to.size())) ||
             is_user_name(std::string_view(header.from.data(), header.from.size())))
        marker = '+';
    char line[160];
    const int n = std::snprintf(line, sizeof line, "%c%-5u %-17.17s %-17.17s  ", marker, msg, header.from.data(),
                                header.to.data());
    std::string out(line, static_cast<size_t>(n));
    out += rails;
    // With a width of 34, rails of 10 leave 24 columns; rails of 30 still leave 8, and the row
    // runs over.
    const int room = std::max(subject_width - static_cast<int>(rails.size()), 8);
    const std::string_view subject(header.subject.data(), std::strlen(header.subject.data()));
    out += subject.substr(0, static_cast<size_t>(room));
    return out;
}
