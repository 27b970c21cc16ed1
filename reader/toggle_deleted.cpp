#include "reader/command_loop.h"

#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/error_beep.h"
#include "platform/file_remove.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/mouse.h"

#include <string>

namespace {

// Asks whether the associated file of a message just deleted goes too.
void offer_file_delete(const std::string& name)
{
    help_set_topic(1, 6, "delassoc  ");
    const std::string question = " Delete " + assoc_file + "? (Y-n) ";
    for (;;) {
        status_box_titled(" You sure? ", question.c_str());
        const int key = mouse_wait(0, nullptr);
        if (key == 'Y' || key == 'y' || key == key_enter) {
            file_remove(name);
            const std::string dead = " " + assoc_file + " is dead. ";
            status_box_titled(" Bang ", dead.c_str());
            return;
        }
        if (key == 'N' || key == 'n' || key == key_esc) {
            status_box_titled(" Whew ", " File remains ");
            return;
        }
        error_beep();
    }
}

}  // namespace

void toggle_deleted()
{
    MsgHeader& h = current_header;
    if (h.attr2 & attr2_keep) {
        error_beep();
        return;
    }
    h.attr2 ^= attr2_deleted;
    msg_write_header();
    if ((h.attr2 & attr2_deleted) && !assoc_file.empty()) {
        const std::string name = assoc_file_path(false);
        if (!name.empty())
            offer_file_delete(name);
    }
    draw_header(false);
    draw_header_names();
}
