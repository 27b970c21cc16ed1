/*
 * Redraws the name and attribute lines of the open selection dialog, working on a copy so that
 * neither the record nor the placeholder changes.
 */
#include "reader/area_select_form.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <string>

void area_select_show_area(uint16_t area)
{
    // The write calls below name no window, so the dialog has to be the top one.
    if (!area_select_form.window || ui_state.top != area_select_form.window)
        return;
    // An area without a record shows as area_activate would make it: the placeholder
    // with Private and Public.
    AreaRecord shown;
    if (const AreaRecord* record = area_record_find(area)) {
        shown = *record;
    } else {
        shown.name = area_placeholder.name;
        shown.attributes = area_private | area_public;
    }
    char line[64];
    std::snprintf(line, sizeof line, " Current: %20.20s", shown.name.c_str());
    // The added blanks cover what a longer earlier line left behind.
    win_write_at(1, 2, 34, std::string(line).append(34, ' ').c_str());
    std::snprintf(line, sizeof line, " Attrib:  %s", area_attr_letters(shown).c_str());
    win_write_at(1, 3, 34, std::string(line).append(34, ' ').c_str());
}
