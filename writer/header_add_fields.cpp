/*
 * Adds the input fields to the form window, tying each one to its buffer in header_form and to its
 * validator, F1 action or help entry. The form's callbacks receive only the buffer, so templates
 * and small wrappers supply the field number or the address part. The window must be open first,
 * and the rows used here pair with the captions that header_draw_texts draws.
 */
#include "writer/header_form.h"

#include "core/globals.h"
#include "ui/form.h"
#include "writer/header_editor.h"

#include <cstdio>
#include <string>

namespace {

// The values 0 to 9 are handed to check_number_field as its field argument, so moving an
// enumerator changes the number it gets.
enum NumberField {
    times_read_field, dest_zone_field, dest_net_field, dest_node_field, dest_point_field,
    orig_zone_field, orig_net_field, orig_node_field, orig_point_field, cost_field,
};

// A validator has no parameter for the field number, so each number gets its own function from
// this template.
template <int field>
int check(char* buffer)
{
    return check_number_field(field, buffer);
}

// The number check comes first. If it reports anything but 0 the result is 1 and check_dest_node
// is not called for that value.
int check_dest_node_field(char* buffer)
{
    return check_number_field(dest_node_field, buffer) ? 1 : check_dest_node(buffer);
}

int check_orig_node_field(char* buffer)
{
    return check_number_field(orig_node_field, buffer) ? 1 : check_orig_node(buffer);
}

void set_current_name(char* buffer)
{
    // The buffer arrives as a bare pointer, so the size comes from the member it is tied to: 35
    // characters and the NUL.
    std::snprintf(buffer, sizeof header_form.from, "%.35s", current_user_name.c_str());
}

void set_current_date(char* buffer)
{
    std::snprintf(buffer, sizeof header_form.date, "%.19s", make_date_string().c_str());
}

template <uint16_t NodeAddress::*part>
void set_own(char* buffer)
{
    // Left-aligned and padded to the field's five positions: 42 becomes "42   ". The four origin
    // buffers have the same size, so orig_zone can stand for each.
    std::snprintf(buffer, sizeof header_form.orig_zone, "%-5u", current_address.*part);
}

void set_own_domain(char* buffer)
{
    // Pads with blanks to 36 characters; accept() strips them again.
    std::snprintf(buffer, sizeof header_form.domain, "%-36.36s", current_address.domain.c_str());
}

// A picture of n input positions.
const char* picture(int n)
{
    // One string serves every length by starting nearer its end: n = 5 starts at offset 67 and
    // leaves five underscores before the NUL. So n must not exceed 72.
    static const std::string underscores(72, '_');
    return underscores.c_str() + underscores.size() - static_cast<size_t>(n);
}

FormField* add(int x, int y, int type, char* buffer, int length, int (*validate)(char*) = nullptr,
               void (*f1)(char*) = nullptr)
{
    FormField* f = form_add_field(x, y, type, buffer, picture(length), header_form.window);
    if (f) {
        f->validate = validate;
        f->f1_callback = f1;
    }
    return f;
}

void help(FormField* f, const char* key, int x, int y)
{
    // A field that could not be added is null and gets no help, which lets the calls below nest
    // add() directly.
    if (f)
        form_set_help(x, y, key, f);
}

}  // namespace

void header_add_fields()
{
    HeaderForm& h = header_form;
    const bool netmail = header_netmail_area();
    add(26, 2, 'a', h.from, 35, check_not_blank, set_current_name);
    // F1 on this field is the user lookup in a netmail area; elsewhere the field has a help entry
    // instead.
    FormField* to = add(26, 3, 'a', h.to, 35, check_not_blank, netmail ? to_user_lookup : nullptr);
    if (!netmail)
        help(to, "to        ", 40, 12);
    help(add(3, 5, 'a', h.subject, 59, check_not_blank), "subj      ", 40, 13);
    add(26, 6, 'a', h.date, 19, check_not_blank, set_current_date);
    help(add(26, 7, 'N', h.times_read, 10, check<times_read_field>), "timesread ", 40, 14);
    help(add(26, 8, 'N', h.dest_zone, 5, check<dest_zone_field>), "d_zone    ", 40, 1);
    help(add(26, 9, 'N', h.dest_net, 5, check<dest_net_field>), "dest_net  ", 40, 2);
    help(add(26, 10, 'N', h.dest_node, 5, check_dest_node_field), "dest_node ", 40, 3);
    help(add(26, 11, 'N', h.dest_point, 5, check<dest_point_field>), "d_point   ", 40, 3);
    add(26, 12, 'N', h.orig_zone, 5, check<orig_zone_field>, set_own<&NodeAddress::zone>);
    add(26, 13, 'N', h.orig_net, 5, check<orig_net_field>, set_own<&NodeAddress::net>);
    add(26, 14, 'N', h.orig_node, 5, check_orig_node_field, set_own<&NodeAddress::node>);
    add(26, 15, 'N', h.orig_point, 5, check<orig_point_field>, set_own<&NodeAddress::point>);
    // Kept so that header_node_lookup can redraw this one field after it puts a new cost in the
    // buffer.
    h.cost_field = add(18, 16, 'N', h.cost, 5, check<cost_field>);
    help(h.cost_field, "cost      ", 40, 7);
    // Mode 0 has no domain field, since accept() does not use the domain there. There is no
    // validator because blank is allowed: accept() then falls back to the current address's
    // domain.
    if (h.mode != 0)
        help(add(36, 16, 'a', h.domain, 36, nullptr, set_own_domain), "destdomain", 40, 7);
}
