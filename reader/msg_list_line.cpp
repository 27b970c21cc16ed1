/*
 * Builds one list row: a marker, the number, From, To and Subject.
 */
#include "reader/selection.h"

#include "core/globals.h"
#include "core/lmr.h"
#include "core/user_names.h"

#include <cstdio>

std::string msg_list_line(uint16_t msg, const MsgHeader& header)
{
    const uint16_t* pointer = lmr_pointer(current_area);
    char marker = ' ';
    // The first match wins, so a message above the last-read pointer shows '*' even when it is
    // deleted or personal. Without a pointer this test is skipped.
    if (pointer && *pointer < msg)
        marker = '*';
    else if (header.attr2 & attr2_deleted)
        marker = '-';
    else if (is_user_name(std::string_view(header.to.data(), header.to.size())) ||
             is_user_name(std::string_view(header.from.data(), header.from.size())))
        marker = '+';
    char line[160];
    // The widths add up to at most 78 characters, so n always fits line.
    const int n = std::snprintf(line, sizeof line, "%c%-5u %-17.17s %-17.17s  %.34s", marker, msg,
                                header.from.data(), header.to.data(), header.subject.data());
    return std::string(line, n);
}
