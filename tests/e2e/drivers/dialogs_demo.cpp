// The stock dialogs in a real terminal: a backdrop with the clock running, help loaded
// from the file named by the first argument, and one dialog per key:
//   f form   y yes/no   l line prompt   p masked prompt   m menu   b menu bar
//   c code page   s screen size   q quit
// Alt-J (the shell) and Ctrl-^ (the snapshot) work everywhere through key_get. The result
// of each dialog is shown on row 20 as "RESULT ...".
#include "platform/thread_start.h"
#include "ui/form.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/lists.h"
#include "ui/menubar.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/services.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs again after a screen size change, because the size it prints is read from ui_state at the
// time of the call.
void draw()
{
    scr_backdrop(0xB0, 7, 0x70, " Penmark dialogs ");
    scr_puts_attr(3, 3, " DIALOGS READY ", 0x1F);
    // The space after \x9B ends the hex escape; a hex digit there would be taken into it.
    scr_printf_attr(3, 4, 0x1F, " Screen %ux%u  glyph \x9B ", ui_state.cols, ui_state.rows);
}

void result(const std::string& text)
{
    // Padding to 60 columns wipes what a longer earlier result left on the row.
    scr_printf_attr(3, 21, 0x1E, " RESULT %-60s", text.c_str());
}

// The fields edit these local buffers in place, so each call starts again from Sysop, 1 and off,
// whatever the last form held.
std::string run_form()
{
    Window* w = win_open(10, 6, 8, 50);
    win_set_frame(5);
    win_set_colors(slot_all, 1, 7, 8);
    win_set_title(" Form ");
    win_show();
    char name[32] = "Sysop", number[8] = "1", priv[2] = {check_off, 0};
    form_label(1, 1, w, "Name:");
    form_label(1, 2, w, "Number:");
    form_label(1, 3, w, "( )Private");
    FormField* f = form_add_field(9, 1, 'a', name, "____________________", w);
    form_set_help(5, 5, "demohelp  ", f);
    f = form_add_field(9, 2, 'N', number, "___", w);
    // A refused number holds the field on Tab, but Escape still leaves the form: typing 0 and then
    // Escape gives "FORM 27 [Sysop] [0] off".
    f->validate = check_1_255;
    form_add_field(2, 3, 'O', priv, "_", w);
    form_pad_fields(w);
    const int key = form_run(w);
    form_trim_fields(w);
    form_free(w);
    win_close();
    char text[96];
    std::snprintf(text, sizeof text, "FORM %d [%s] [%s] %s", key, name, number, priv[0] == check_on ? "on" : "off");
    return text;
}

// Items and codes pair up by index. Only the items end with nullptr, so a new item needs its code
// at the same place.
const char* const misc_items[] = {" Info ", " Shell ", " Big code ", nullptr};
const uint16_t misc_codes[] = {'i', 's', 300};
const char* const msgs_items[] = {" Next ", " Previous ", nullptr};
const uint16_t msgs_codes[] = {'n', 'p'};
const char* const areas_items[] = {" List of areas ", nullptr};
const uint16_t areas_codes[] = {'l'};
const Menu bar_menus[] = {
    {" Msgs ", msgs_items, msgs_codes},
    {" Areas ", areas_items, areas_codes},
    {" mIsc ", misc_items, misc_codes},
    {nullptr, nullptr, nullptr},
};

} // namespace

int main(int argc, char** argv)
{
    if (!ui_start_terminal()) {
        std::fprintf(stderr, "dialogs_demo: needs a terminal\n");
        return 1;
    }
    ui_install_services();
    const std::string help_file = argc > 1 ? argv[1] : "";
    // Joined at once, so the help is loaded before the first key can ask for it.
    thread_start([help_file] { help_loader_thread(help_file); }, ThreadPriority::normal).join();
    thread_start(clock_thread, ThreadPriority::idle).detach();
    draw();
    for (;;) {
        help_set_topic(5, 5, "demohelp  ");
        const int key = key_get();
        // Tested outside the switch, where break would leave only the switch and not the loop.
        if (key == 'q')
            break;
        char text[96];
        switch (key) {
        case 'f':
            result(run_form());
            break;
        case 'y':
            // The answer is a key code: n gives 78, the capital N.
            std::snprintf(text, sizeof text, "YESNO %d", ask_yes_no(" Really do it? "));
            result(text);
            break;
        case 'l':
        case 'p': {
            // The mask changes only the display; the answer comes back as plain text.
            const std::string answer = ask_line(20, 0, "start", " Your answer: ", key == 'p');
            result("LINE [" + answer + "]");
            break;
        }
        case 'm': {
            static const char* const items[] = {" Continue reading ", " Wait then Exit ", " Exit now ", nullptr};
            // Each letter of "CWE" belongs to the item at its position; w returns 87, the code of
            // W.
            std::snprintf(text, sizeof text, "MENU %d", menu_select(1, "CWE", items, " 2 Background threads still running "));
            result(text);
            break;
        }
        case 'b':
            std::snprintf(text, sizeof text, "BAR %d", menubar_run(" Penmark menu ", bar_menus));
            result(text);
            break;
        case 'c':
            select_codepage();
            break;
        case 's':
            if (select_screen_size())
                draw();
            break;
        default:
            std::snprintf(text, sizeof text, "KEY %d", key);
            result(text);
            break;
        }
    }
    // The clock thread is detached and cannot be joined, so it is told to stop before the terminal
    // is given back.
    clock_stop();
    ui_stop();
    return 0;
}
