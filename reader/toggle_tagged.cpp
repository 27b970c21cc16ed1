#include "reader/command_loop.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "reader/message_display.h"

void toggle_tagged()
{
    current_header.attr2 ^= attr2_tagged;
    msg_write_header();
    draw_header(false);
    draw_header_names();
}
