/*
 * Makes current_area ready for reading by recounting its messages, choosing current_msg and
 * loading that message's header last, once both are settled.
 */
#include "penmark/main_menu.h"

#include "base/area_files.h"
#include "base/msg_access.h"
#include "core/areas.h"
#include "core/globals.h"
#include "core/lmr.h"

void main_menu_enter_area()
{
    msg_count = area_msg_count(current_area);
    if (uint16_t* pointer = lmr_pointer(current_area)) {
        if (*pointer < msg_count) {
            current_msg = static_cast<uint16_t>(*pointer + 1);
        } else {
            // A pointer of 120 in an area now holding 100 messages drops to 100.
            current_msg = 1;
            *pointer = msg_count;
        }
    } else {
        current_msg = 1;
    }
    msg_read_header();
}
