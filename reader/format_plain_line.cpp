/*
 * Writes the next wrapped line of an exported or printed message and, when printing, breaks pages
 * by the running count in page_line.
 */
#include "reader/format_message.h"
#include "reader/format_steps.h"

#include "core/config.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"

#include <algorithm>

bool format_plain_line(FormatRun& run, const char*& cursor, const char* start)
{
    const bool print = run.mode == format_print;
    int width = print ? std::min<int>(config.text_width, 131) : 78;
    if (width == 0)
        width = 78;
    std::string line;
    wrap_next_line(width, true, cursor, line, start, run.utf8, run.keep_8d);
    // The cursor has already moved past the hidden line, which takes up no room on the page.
    if (!show_kludges && line.starts_with('\x01'))
        return true;
    if (print) {
        // Signed here: a bottom margin beyond the page length breaks before every line.
        if (static_cast<int>(config.page_length) - static_cast<int>(config.bottom_margin) < page_line) {
            run.out.write("\f");
            format_show(run, "\n<=-Page Break-=>\n");
            for (int i = 0; i < config.top_margin; ++i)
                run.out.write("\r\n");
            page_line = config.top_margin;
        }
        run.out.write(std::string(config.left_margin, ' '));
    }
    run.out.write(line + "\r\n");
    format_show(run, (line + "\n").c_str());
    if (print)
        ++page_line;
    return true;
}
