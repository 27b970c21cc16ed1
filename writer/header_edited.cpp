/*
 * Builds a header from the form's buffers on top of a copy of current_header. What the form has no
 * field for, such as the two attribute words, therefore keeps its current value. Neither
 * current_header nor the buffers change; accept() decides where the result goes.
 */
#include "writer/header_form.h"

#include "base/current_header.h"
#include "core/text_clean.h"

#include <cstring>
#include <string>

namespace {

template <size_t n>
void put_text(std::array<char, n>& field, const char* buffer, bool trim)
{
    std::string text = buffer;
    if (trim)
        strip_trailing_blanks(text);
    // Clearing the whole field removes the tail of a longer old text, and copying at most n - 1
    // bytes leaves a NUL at the end.
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), n - 1));
}

uint16_t number(const char* buffer)
{
    return static_cast<uint16_t>(text_atoi(buffer));
}

}  // namespace

MsgHeader header_edited()
{
    const HeaderForm& f = header_form;
    MsgHeader h = current_header;
    put_text(h.from, f.from, true);
    put_text(h.to, f.to, true);
    put_text(h.subject, f.subject, true);
    // The date alone keeps its trailing blanks.
    put_text(h.date, f.date, false);
    h.times_read = number(f.times_read);
    h.dest_node = number(f.dest_node);
    h.orig_node = number(f.orig_node);
    h.orig_net = number(f.orig_net);
    h.dest_net = number(f.dest_net);
    h.orig_zone = number(f.orig_zone);
    h.dest_zone = number(f.dest_zone);
    h.dest_point = number(f.dest_point);
    h.orig_point = number(f.orig_point);
    h.cost = static_cast<int16_t>(text_atoi(f.cost));
    return h;
}
