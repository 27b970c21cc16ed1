/*
 * Validates the area field of the selection dialog; for a usable area it also proposes a message
 * number and redraws the description lines.
 */
#include "reader/selection.h"

#include "base/area_files.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/lmr.h"
#include "reader/area_select_form.h"
#include "ui/form.h"
#include "ui/message_box.h"

#include <cstdio>

int area_field_check(char* buffer)
{
    const uint16_t area = area_text_number(buffer ? buffer : "");
    if (area == 0 || area > 4095) {
        error_box(" Invalid area number ");
        return 1;
    }
    const uint16_t count = area_msg_count(area);
    const uint16_t* pointer = lmr_pointer(area);
    // The message after the last-read one, or 1 without a pointer or when all are read: of 10
    // messages, pointer 7 gives 8 and pointer 10 gives 1.
    const unsigned start = pointer && *pointer < count ? *pointer + 1u : 1u;
    std::snprintf(area_select_form.msg, sizeof area_select_form.msg, "%-5u", start);
    area_select_show_area(area);
    if (area_select_form.window)
        form_show_fields(area_select_form.window);
    return 0;
}
