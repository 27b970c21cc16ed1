/*
 * Fills "%s" in a format with the arguments in turn and turns "%%" into "%": "%s 100%%" with
 * "Done" gives "Done 100%".
 */
#include "reader/format_steps.h"

std::string user_format(std::string_view format, std::initializer_list<std::string_view> args)
{
    std::string out;
    const std::string_view* next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // With no argument left, "%s" stays as it is.
            if (format[i + 1] == 's' && next != args.end()) {
                out += *next++;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
