/*
 * Checks a typed network address from left to right and brings it into the form the settings keep.
 * read_number and expect share one position in the text, so each part starts where the last one
 * ended. address_check does the work without touching the screen; check_address wraps it for a
 * form field, showing messages and writing the text back.
 */
#include "install/field_text.h"
#include "install/install_checks.h"
#include "ui/message_box.h"

#include <cctype>
#include <cstring>

namespace {

constexpr const char* invalid_address = " Invalid address ";
// A FidoNet address here needs its domain, which a sysop used to 2:250/111 leaves out.
constexpr const char* no_domain = " Invalid address: add @ and the domain, as in 2:250/111@fidonet ";

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the digits at pos (at least one) into value; false when there are none or the
// number does not fit the 16 bits of an address part.
bool read_number(const std::string& text, size_t& pos, unsigned long& value)
{
    if (pos >= text.size() || !is_digit(text[pos]))
        return false;
    value = 0;
    while (pos < text.size() && is_digit(text[pos])) {
        value = value * 10 + static_cast<unsigned long>(text[pos] - '0');
        // Tested after each digit, so value never passes 655359 and cannot overflow however many
        // digits follow.
        if (value > 0xFFFF)
            return false;
        ++pos;
    }
    return true;
}

bool expect(const std::string& text, size_t& pos, char c)
{
    // On a mismatch pos stays put, which lets the caller try an optional part such as the point.
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

}  // namespace

AddressCheck address_check(std::string_view field, std::string& out)
{
    AddressCheck result;
    out = std::string(field_trim(field));
    if (out.find(',') != std::string::npos) {
        result.message = " Please leave out the comma ";
        return result;
    }
    // Set in advance, so that each early return below already carries a refusal.
    result.message = invalid_address;
    size_t pos = 0;
    unsigned long zone = 0, net = 0, node = 0, point = 0;
    if (!read_number(out, pos, zone) || zone == 0 || !expect(out, pos, ':'))
        return result;
    if (!read_number(out, pos, net) || net == 0 || !expect(out, pos, '/'))
        return result;
    if (!read_number(out, pos, node))
        return result;
    // The point may be missing and is then 0, but a '.' must have digits after it:
    // "2:250/111.@fidonet" is refused.
    if (expect(out, pos, '.') && !read_number(out, pos, point))
        return result;
    if (!expect(out, pos, '@') || pos >= out.size()) {
        // Text that ends before or right after the '@' gets the hint about the domain; a wrong
        // character in that place gets the general message.
        result.message = pos >= out.size() ? no_domain : invalid_address;
        return result;
    }
    if (is_digit(out[pos]) || out[pos] == '.' || out[pos] == ' ' || out[pos] == '\t')
        return result;
    out[pos] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[pos])));
    const size_t dot = out.find('.', pos);
    if (dot != std::string::npos)
        out.replace(dot, std::string::npos, out.size() - dot, ' ');
    result.message = nullptr;
    result.zero_node = node == 0;
    return result;
}

int check_address(char* buffer)
{
    std::string text;
    // The text already in the buffer sets the width, so it must be measured before field_store
    // overwrites it.
    const size_t width = std::strlen(buffer);
    const AddressCheck check = address_check(buffer, text);
    if (check.message) {
        error_box(check.message);
        return 1;
    }
    field_store(buffer, width, text);
    if (check.zero_node) {
        status_box(zero_node_warning);
        status_wait_any();
    }
    return 0;
}
