#include "reader/command_loop.h"

#include "base/current_header.h"
#include "core/error_beep.h"
#include "platform/file_remove.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "reader/reader_update_header.h"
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
    // No is the default answer: a file goes only when the user says Y.
    const std::string question = " Delete " + assoc_file + "? (y-N) ";
    for (;;) {
        status_box_titled(" You sure? ", question.c_str());
        const int key = mouse_wait(0, nullptr);
        if (key == 'Y' || key == 'y') {
            file_remove(name);
            const std::string dead = " " + assoc_file + " is dead. ";
            status_box_titled(" Bang ", dead.c_str());
            return;
        }
        if (key == 'N' || key == 'n' || key == key_esc || key == key_enter) {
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
    // The flag the screen shows is turned over. A failed write has shown its box and changes
    // nothing: the message stays as it was and its file is not offered for deletion.
    const bool del = !(h.attr2 & attr2_deleted);
    if (reader_update_header([del](MsgHeader& r) {
            if (del && (r.attr2 & attr2_keep))
                return;  // kept meanwhile by someone else
            r.attr2 = static_cast<uint16_t>(del ? r.attr2 | attr2_deleted : r.attr2 & ~attr2_deleted);
        }) != 0) {
        draw_header(false);
        return;
    }
    if ((h.attr2 & attr2_deleted) && !assoc_file.empty()) {
        const std::string name = assoc_file_path(false);
        if (!name.empty())
            offer_file_delete(name);
    }
    draw_header(false);
    draw_header_names();
}
