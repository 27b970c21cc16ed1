/*
 * Expands two-character escapes, an asterisk and a letter, into values taken from the current
 * header, area and message. expand_macro_marked does the work in a single pass, and the other two
 * functions call it without asking for marks. An asterisk that no escape letter follows stays in
 * the text as it is.
 */
#include "writer/internal_editor.h"

#include "base/current_header.h"
#include "core/area_record.h"
#include "core/globals.h"
#include "writer/editor_state.h"

#include <cstring>
#include <string>

namespace {

// The array may be full to its last byte with no NUL. strnlen stops at N, so such a field is taken
// whole and nothing past it is read.
template <size_t N>
std::string field(const std::array<char, N>& text)
{
    return std::string(text.data(), strnlen(text.data(), N));
}

std::string underscored(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = '_';
    return text;
}

// The value of escape c, or false when c is not an escape letter.
bool escape_value(char c, std::string& value)
{
    // With no current area the two area-name escapes give an empty value, but still count as
    // escapes and vanish from the text.
    const std::string area = current_area_rec ? current_area_rec->name : std::string();
    switch (c) {
    case 'F': value = underscored(field(current_header.from)); return true;
    case 'f': value = field(current_header.from); return true;
    case 'T': value = underscored(field(current_header.to)); return true;
    case 't': value = field(current_header.to); return true;
    case 'D': value = underscored(field(current_header.date)); return true;
    case 'd': value = field(current_header.date); return true;
    case 'A': value = underscored(area); return true;
    case 'N': value = area; return true;
    case 'P': value = msg_path; return true;
    case '#': value = std::to_string(current_msg); return true;
    case 'a': value = std::to_string(current_area); return true;
    default: return false;
    }
}

} // namespace

// from_value, when given, gets one flag per output byte, added after whatever it already holds:
// true for bytes that came from a value. With current_msg 12, "a*#" gives "a12" and the flags
// false, true, true.
std::string expand_macro_marked(std::string_view text, std::vector<bool>* from_value)
{
    std::string out;
    auto append = [&](const std::string& s, bool value) {
        out += s;
        if (from_value)
            from_value->insert(from_value->end(), s.size(), value);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        std::string value;
        if (text[i] == '*' && i + 1 < text.size() && escape_value(text[i + 1], value)) {
            append(value, true);
            // Skips the escape letter. The value went straight to the output and is not scanned,
            // so an asterisk inside a name is not expanded again.
            ++i;
        } else {
            append(std::string(1, text[i]), false);
        }
    }
    return out;
}

// The returned pointer is into one static string, so the next call changes the text behind it;
// copy it to keep it. A null text counts as an empty one.
const char* expand_macro(const char* text)
{
    static std::string result;
    result = expand_macro_marked(text ? text : "", nullptr);
    return result.c_str();
}

std::string expand_user_command(const std::string& text)
{
    return expand_macro_marked(text, nullptr);
}
