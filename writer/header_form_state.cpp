/*
 * Holds the one header_form that the editor's functions share, and tests the current area's kind;
 * with no current area both tests are false.
 */
#include "writer/header_form.h"

#include "core/area_record.h"

HeaderForm header_form;

bool header_netmail_area()
{
    return current_area_rec && (current_area_rec->attributes & (area_net | area_alternate));
}

bool header_echomail_area()
{
    return current_area_rec && (current_area_rec->attributes & (area_echo | area_alt_echo));
}
