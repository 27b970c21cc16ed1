/*
 * Writes the next line of a quote, picking up the sender's address from kludge lines on the way.
 */
#include "reader/format_message.h"
#include "reader/format_steps.h"

#include "reader/message_display.h"
#include "reader/reader_state.h"

bool format_quote_line(FormatRun& run, const char*& cursor, const char* start)
{
    const std::string_view rest(cursor);
    const int width = quote_width(rest, run.prefix.size());
    // NOQUOTE: only the kludge lines at the start of the text are looked at.
    if (run.no_quote && run.prefix.empty() && !rest.starts_with('\x01'))
        return false;
    std::string line;
    wrap_next_line(width, true, cursor, line, start, run.utf8, run.keep_8d);
    if (!show_kludges && line.starts_with("\x01" "PATH:"))
        return false;
    // Must come before hidden kludges are dropped, since they carry the address.
    quote_pick_address(line);

    if (line.starts_with('\x01') && !show_kludges)
        return true;
    // With prefix " JS> ", "Hello" becomes " JS> Hello", while the already quoted " AB> Hi"
    // becomes " > AB> Hi".
    if (line.empty() || line == " " || run.prefix.empty())
        run.out.write(line);
    else if (line.substr(0, 4).find('>') == std::string::npos)
        run.out.write(run.prefix + line);
    else
        run.out.write(" >" + line);
    run.out.write("\r\n");
    return true;
}
