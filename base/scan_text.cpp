/*
 * Reads message texts one after another through a handle that is opened at the first need and then
 * kept.
 */
#include "base/scan_text.h"

#include "base/current_header.h"
#include "base/kdata_file_name.h"
#include "base/msg_access.h"
#include "core/globals.h"

ScanText::ScanText() : name_(ktext_file_name(current_area)) {}

std::string* ScanText::read()
{
    if (current_header.text_length == 0)
        return nullptr;
    // Opens the file of current_area, while name_ was set at construction: the area must not
    // change during the object's life.
    if (!ktext_.is_open() && !msg_open_text(ktext_))
        return nullptr;
    if (!msg_read_text_from(ktext_, name_, text_, &ahead_) || text_.empty())
        return nullptr;
    return &text_;
}
