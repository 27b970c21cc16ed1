/*
 * Replaces caret codes in a line of text by colours, times, names and control characters. The line
 * is split at its carets; each piece starts with a possible code, which expand_code turns into
 * text, and the rest of the piece follows unchanged. The result ends in one CR LF, whatever line
 * end came in. The code S adds no text but sets the shared slow_output.
 */
#include "reader/message_display.h"

#include "core/config.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "reader/reader_state.h"

#include <cctype>
#include <ctime>

namespace {

// Counts the text before the closing CR LF, so a result has at most 222 characters.
constexpr size_t expanded_max = 220;

// The parameters of ^A0 .. ^A9.
constexpr const char* color_params[10] = {"0;1;32", "1", "2", "5", "7", "31", "32", "33", "34", "35"};

std::string local_time(const char* format)
{
    const time_t now = clock_wall_seconds();
    tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

// The name of the user, or one of its words.
std::string name_part(char selector)
{
    const std::string& name = current_user_name;
    const size_t blank = name.find(' ');
    if (selector == '1')
        return name.substr(0, blank);
    // Digits 2 to 9 all give the second word: "Ann Lee Roe" gives "Lee". A name of one word is
    // given whole.
    if (selector >= '2' && selector <= '9') {
        if (blank == std::string::npos)
            return name;
        const size_t start = blank + 1;
        return name.substr(start, name.find(' ', start) - start);
    }
    return name;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The expansion of the piece after a caret, and how many of its characters the code used;
// false for an unknown code.
bool expand_code(std::string_view piece, std::string& expansion, size_t& used)
{
    // Happens for a caret at the end of the line or directly before another one; the caret just
    // disappears.
    if (piece.empty())
        return false;
    const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
    const char next = piece.size() > 1 ? piece[1] : '\0';
    used = 1;
    switch (code) {
    case 'A':
        if (is_digit(next)) {
            expansion = std::string("\033[") + color_params[next - '0'] + "m";
            used = 2;
            return true;
        }
        if (next == 'A' || next == 'a') {
            expansion = "\033[36m";
            used = 2;
            return true;
        }
        // An A without a digit or second A is plain text, so "^Apple" becomes "Apple".
        return false;
    case 'B':
        expansion = config.quiet ? "" : "\a";
        return true;
    case 'D':
        expansion = local_time("%m/%d/%y");
        return true;
    case 'T':
        expansion = local_time("%H:%M:%S");
        return true;
    case 'H':
        // "^H3" gives three backspaces, "^H0" none and a bare "^H" one.
        if (is_digit(next)) {
            expansion.assign(static_cast<size_t>(next - '0'), '\b');
            used = 2;
        } else {
            expansion = "\b";
        }
        return true;
    case 'R':
        expansion = "unlimited";
        return true;
    case 'S':
        slow_output = true;
        expansion.clear();
        return true;
    case 'U':
        if (is_digit(next)) {
            expansion = name_part(next);
            used = 2;
        } else {
            expansion = name_part('0');
        }
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string expand_caret_codes(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.empty())
        return "\r\n";
    std::string source;
    // A line starting with a code gets a blank in front: "^U1 hi" becomes " Ann hi" for the user
    // Ann Lee.
    if (line.front() == '^')
        source = " ";
    source += line;

    const std::string_view text = source;
    size_t caret = text.find('^');
    std::string out(text.substr(0, std::min(caret, expanded_max)));
    while (caret != std::string_view::npos) {
        const size_t start = caret + 1;
        caret = text.find('^', start);
        const std::string_view piece = text.substr(start, caret == std::string_view::npos ? caret : caret - start);
        std::string expansion;
        size_t used = 0;
        std::string_view rest = piece;
        // An unknown code loses only its caret: "a^xb" gives "axb".
        if (expand_code(piece, expansion, used))
            rest = piece.substr(used);
        else
            expansion.clear();
        // A piece that does not fit is dropped whole with all after it, so no escape sequence is
        // cut in half.
        if (out.size() + expansion.size() + rest.size() > expanded_max)
            break;
        out += expansion;
        out += rest;
    }
    out += "\r\n";
    return out;
}
