/*
 * Normalises a directory field and checks that it is absolute; the validator writes the result
 * back only when it is accepted. For example, "\docs" becomes "/docs/".
 */
#include "install/field_text.h"
#include "install/install_checks.h"
#include "ui/message_box.h"

#include <cstring>

const char* directory_check(std::string_view field, std::string& out)
{
    out = std::string(field_trim(field));
    if (out.empty())
        return nullptr;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    if (out[0] != '/')
        return " Please start the path with / ";
    if (out.back() != '/')
        out += '/';
    return nullptr;
}

int check_directory(char* buffer)
{
    std::string text;
    // Measured before the rewrite, because field_store pads or cuts to this width.
    const size_t width = std::strlen(buffer);
    const char* message = directory_check(buffer, text);
    if (message) {
        error_box(message);
        return 1;
    }
    field_store(buffer, width, text);
    return 0;
}
