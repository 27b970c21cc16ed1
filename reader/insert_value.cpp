/*
 * Copies a value into the caller's line buffer and waits for a key; an empty value leaves the
 * buffer untouched.
 */
#include "reader/search.h"

#include "ui/message_box.h"

#include <cstdio>

void insert_value(char* buffer, const std::string& value, const char* inserted, const char* missing)
{
    if (value.empty()) {
        status_box_titled(" Sorry ", missing);
    } else {
        // Pads or cuts to exactly 77 characters plus the terminator, so buffer must hold 78 bytes.
        std::snprintf(buffer, 78, "%-77.77s", value.c_str());
        status_box_titled(" Inserted ", inserted);
    }
    status_wait_any();
}
