/*
 * Rotates ASCII letters by 13 places in the text itself, so a second call restores it: "Hello"
 * becomes "Uryyb" and back.
 */
#include "reader/message_display.h"

namespace {

constexpr std::string_view origin_marker = "\r * Origin: ";

}  // namespace

void rot13_text(std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const bool line_start = i == 0 || text[i - 1] == '\r';
        if (line_start && text[i] == '\x01') {
            // A kludge line keeps its identifiers readable.
            while (i < text.size() && text[i] != '\r')
                ++i;
            // Stops on the '\r' without consuming it, so an origin marker beginning there is still
            // recognised.
            continue;
        }
        // Skips just the marker; the rest of the origin line is rotated.
        if (text.compare(i, origin_marker.size(), origin_marker) == 0) {
            i += origin_marker.size();
            continue;
        }
        char& c = text[i];
        if ((c >= 'A' && c <= 'M') || (c >= 'a' && c <= 'm'))
            c = static_cast<char>(c + 13);
        else if ((c >= 'N' && c <= 'Z') || (c >= 'n' && c <= 'z'))
            c = static_cast<char>(c - 13);
        ++i;
    }
}
