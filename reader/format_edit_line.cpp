#include "reader/format_message.h"
#include "reader/format_steps.h"

#include "reader/message_display.h"

namespace {

constexpr size_t reply_max = 79;

}  // namespace

bool format_edit_line(FormatRun& run, const char*& cursor, const char* start)
{
    std::string line;
    wrap_next_line(71, true, cursor, line, start, run.utf8, run.keep_8d);
    // The tear and origin lines are written anew when the message is saved again.
    if (line.starts_with(" * Origin: ") || line.starts_with("--- "))
        return true;
    if (line.starts_with("\x01" "REPLY: ")) {
        // The edited message keeps its reply link.
        std::string value = line.substr(7, reply_max);
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
        reply_msgid = value;
        return true;
    }
    if (line.starts_with('\x01'))
        return true;
    run.out.write(line + "\r\n");
    return true;
}
