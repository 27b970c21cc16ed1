#include "reader/msg_view.h"

#include "core/config.h"
#include "platform/console_write.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/teletype.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/key_get.h"

namespace {

// A key typed during the output: a blank stops it, P pauses until the next key; any other
// waits for the command loop (and keeps the keys typed after it waiting behind it). The
// look does not give up the time slice, which on a busy processor would cost a slice per
// character; a resize meanwhile is followed at the next wait for a key.
bool keep_going()
{
    const int key = input_key_peek();
    if (key == ' ') {
        input_key_take();
        return false;
    }
    if (key == 'P' || key == 'p') {
        input_key_take();
        key_get();
    }
    return true;
}

}  // namespace

void view_ansi(const MsgView& view)
{
    screen_set_cursor(0, 5);
    const std::string& text = view.text;
    // A UTF-8 text goes to the teletype as UTF-8, so that its characters show as they are.
    const auto out = view.utf8 ? teletype_write_utf8 : console_write;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x01' && !show_kludges && (i == 0 || text[i - 1] == '\r')) {
            const size_t cr = text.find('\r', i);
            if (cr == std::string::npos)
                break;
            i = cr;
            continue;
        }
        out(&text[i], 1);
        if (!keep_going())
            break;
    }
    console_write("\r", 1);
    const std::string colours = ansi_color_seq(config.text_fore, config.text_back);
    console_write(colours.data(), colours.size());
}
