#include "writer/compose.h"

#include "base/current_header.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/temp_files.h"
#include "platform/bell_ring.h"
#include "platform/command_words.h"
#include "platform/file_info.h"
#include "platform/process_run.h"
#include "reader/format_message.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "nodelist/nodelist.h"
#include "platform/clock.h"
#include "ui/help.h"
#include "ui/ui_state.h"
#include "ui/window.h"
#include "ui/key_codes.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/prompts.h"
#include "ui/services.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"
#include "writer/internal_editor.h"
#include "writer/tear_origin.h"

#include <cstdio>

// Keeps the last key entered, which ask_crypt_key offers again as the default for the next
// message. The string is never destroyed, so the reference stays valid until the process ends.
std::string& compose_crypt_key = *new std::string;

int run_with_file(const std::string& command, const std::string& file_name)
{
    std::vector<std::string> argv = command_words(command);
    if (argv.empty())
        return -1;
    argv.push_back(file_name);
    const int status = run_child([&] { return process_spawn(argv); }, false);
    if (status < 0) {
        char text[140];
        std::snprintf(text, sizeof text, " Cannot run %.100s ", argv[0].c_str());
        error_box(text);
        status_wait_any();
    }
    return status;
}

void compose_edit(ComposeState& state)
{
    bool edited = false;
    if ((area_attributes() & area_ansi) && config.ansi_editor) {
        run_with_file(*config.ansi_editor, state.name);
        edited = true;
    }
    if (!edited && config.template_program && !state.template_run) {
        run_with_file(*config.template_program, state.name);
        state.template_run = true;
        edited = config.no_editor_after_template;
    }
    if (!edited && config.asynch_pm_editor) {
        char text[120];
        std::snprintf(text, sizeof text, " editting %.100s ", state.name.c_str());
        status_box_titled(" Let me know when you're through ", text);
        status_wait_any();
        edited = true;
    }
    if (!edited && config.editor) {
        run_with_file(*config.editor, state.name);
        edited = true;
    }
    state.internal_saved = false;
    if (!edited) {
        // No editor of the user's: the internal one, on the file it edited last (MSGTMP
        // unless renamed there); the text is in the file it was left with.
        state.name = editor_file_name;
        internal_editor();
        if (!editor_outcome.aborted)
            state.name = editor_outcome.file;
        state.internal_saved = !editor_outcome.aborted;
    }
    state.template_run = true;
    const FileInfo info = file_info(state.name);
    state.aborted = !info.exists || info.is_dir || info.size < 3;
}

namespace {

// The key of an encrypted message; false without one (back to the menu rather than
// posting the text in the clear).
bool ask_crypt_key()
{
    // The previous key is the default answer, so several messages can share a key without typing
    // it again.
    const std::string key = ask_line(78, 'a', compose_crypt_key.c_str(), "Enter encryption key:", true);
    if (key.empty())
        return false;
    compose_crypt_key = key.substr(0, 78);
    return true;
}

// An empty answer keeps the old value, so this prompt can replace a value but not clear it. Longer
// answers are cut to kludge_value_max - 1 characters.
void new_answer(const char* prompt, std::string& value)
{
    std::string answer = ask_line(78, 'A', value.c_str(), prompt);
    if (!answer.empty())
        value = answer.substr(0, kludge_value_max - 1);
}

// Opens the " Carbons " window afresh with one line per carbon; it is the current window
// afterwards.
void draw_carbon_window(ComposeState& state)
{
    // Closing first also sets carbon_window to null, so if win_open fails below the state does not
    // point at a window that is gone.
    close_carbon_window(state);
    const bool net = area_is_net();
    Window* w = win_open(1, ui_state.rows - 24, 21, net ? 70 : 40);
    if (!w)
        return;
    win_set_frame(3);
    win_set_title(" Carbons ");
    win_show();
    for (size_t i = 0; i < state.carbons.size(); ++i) {
        const CarbonCopy& c = state.carbons[i];
        win_goto(0, static_cast<int>(i));
        if (net)
            win_printf(" %-36s (%u:%u/%u.%u) %d\x9b", c.name, c.zone, c.net, c.node, c.point, c.cost);
        else
            win_printf(" %s", c.name);
    }
    // Rows count from 0: with three carbons the cursor ends on row 2, the last one drawn.
    if (!state.carbons.empty())
        win_goto(0, static_cast<int>(state.carbons.size()) - 1);
    state.carbon_window = w;
}

// Echomail has no carbon copies: its help leaves them out.
const char* presave_help_key()
{
    return area_is_echo() ? "atpostec  " : "atpost    ";
}

void add_carbon(ComposeState& state)
{
    if (area_is_echo())
        return;
    // Checked before the dialog opens, so the user does not fill in a carbon that could not be
    // kept.
    if (state.carbons.size() >= max_carbons) {
        error_box(" Max # of carbons in use--Delete one ");
        status_wait();
        return;
    }
    CarbonCopy carbon;
    if (carbon_dialog(carbon))
        state.carbons.push_back(carbon);
}

void delete_carbon(ComposeState& state)
{
    if (state.carbons.empty())
        return;
    status_box_titled(" Delete Carbon ", " Select carbon.  [Enter] deletes, ESC aborts ");
    clock_sleep_ms(1000);
    help_set_topic(0, 0, "delcarbon ");
    status_close();
    draw_carbon_window(state);
    const int k = list_select(list_click_outside | static_cast<int>(state.carbons.size()), "");
    if (k >= 1 && static_cast<size_t>(k) <= state.carbons.size())
        state.carbons.erase(state.carbons.begin() + (k - 1));
    help_set_topic(0, 0, presave_help_key());
}

// B: a bomb run saves at once when its dialog is accepted.
bool bomb_run(ComposeState& state)
{
    // A bomb run needs a net area and a loaded nodelist, and it excludes carbons: with even one
    // carbon in the list the dialog does not open.
    if (!area_is_net() || nodelist_index.empty() || !state.carbons.empty())
        return false;
    BombTarget target;
    if (!bomb_dialog(target))
        return false;
    // Stored only after the dialog is accepted, so a cancelled one leaves state.bomb as it was.
    state.bomb = target;
    return true;
}

}  // namespace

void close_carbon_window(ComposeState& state)
{
    if (state.carbon_window)
        win_close_window(state.carbon_window);
    // Clearing the pointer makes a second call harmless; compose_message calls this after the menu
    // whether or not a carbon window was opened.
    state.carbon_window = nullptr;
}

bool presave_menu(ComposeState& state)
{
    for (;;) {
        help_set_topic(0, 0, presave_help_key());
        draw_header(false);
        // Drawn again every time: the header above may have been drawn over its top.
        if (state.carbon_window || !state.carbons.empty())
            draw_carbon_window(state);
        const MsgHeader& h = current_header;
        const char* star = no_wrap_at_save ? "*" : "";
        const char* encrypt = state.encrypt ? " No encrYpt " : " EncrYpt ";
        const char* rotate = state.rotate ? " No Rotate " : " Rotate ";
        char title[80];
        const char* letters;
        std::vector<const char*> items;
        if (area_is_net() && h.dest_zone == h.orig_zone && h.dest_net == h.orig_net && h.dest_node == h.orig_node &&
            h.dest_point == h.orig_point) {
            std::snprintf(title, sizeof title, " Pre-save (misaddressed?)%s ", star);
            letters = "EASCBTWYR";
            items = {" Edit Header ", " Abort ", " Save ", " Carbon ", " Bomb ", " Text Edit ", " Wrap toggle ",
                     encrypt, rotate};
            bell_ring();
        } else if (area_is_net()) {
            std::snprintf(title, sizeof title, " Pre-save (%u:%u/%u)%s ", h.dest_zone, h.dest_net, h.dest_node, star);
            letters = "SACBETWYR";
            items = {" Save ", " Abort ", " Carbon ", " Bomb ", " Edit Header ", " Text Edit ", " Wrap toggle ",
                     encrypt, rotate};
        } else if (area_is_echo()) {
            std::snprintf(title, sizeof title, " Pre-save%s ", star);
            letters = "SACETWNOVPR";
            items = {" Save ",       " Abort ",         " Carbon ",   " Edit Header ",         " Text Edit ",
                     " Wrap toggle ", " New Origin ", " Origin toggle ", " Associate file [V] ", " SubtoPic ",
                     rotate};
        } else {
            std::snprintf(title, sizeof title, " Pre-save%s", star);
            letters = "SACETWVPYR";
            items = {" Save ",      " Abort ",  " Carbon ", " Edit Header ", " Text Edit ", " Wrap toggle ",
                     " Associate file [V] ", " SubtoPic ", encrypt, rotate};
        }
        std::string menu_letters = letters;
        if (!state.carbons.empty()) {
            menu_letters += 'D';
            items.push_back(" Delete Carbon ");
        }
        items.push_back(nullptr);
        const int choice = menu_select(1, menu_letters.c_str(), items.data(), title);
        switch (choice) {
        case 'S':
            if (!state.encrypt || ask_crypt_key())
                return true;
            break;
        case 'A':
        case 0:
            return false;
        case -1:
            break;  // a key that is no choice (F10, Home, PgUp ...) leaves the menu as it is
        case 'T':
            status_close();
            compose_edit(state);
            if (state.aborted)
                return false;  // the text is gone: abandoned as after the first edit
            break;
        case 'E':
            status_close();
            header_editor(header_new);
            break;
        case 'W':
            no_wrap_at_save = !no_wrap_at_save;
            status_box_titled(" Toggled Wrapping ", no_wrap_at_save ? " OFF " : " ON ");
            status_wait_any();
            break;
        case 'Y':
            state.encrypt = !state.encrypt;
            break;
        case 'R':
            state.rotate = !state.rotate;
            break;
        case 'C':
            add_carbon(state);
            break;
        case 'D':
            delete_carbon(state);
            break;
        case 'B':
            if (bomb_run(state)) {
                if (!state.encrypt || ask_crypt_key())
                    return true;
                state.bomb.reset();  // no key: back to the menu, no bomb run pending
            }
            break;
        case 'O':
            config.use_default_origin = !config.use_default_origin;
            status_box(config.use_default_origin ? " Always using default origin line"
                                                 : " Looking up origin lines in ORIGINS.BBS ");
            status_wait_any();
            break;
        case 'N':
            default_origin_dialog();
            break;
        case 'V':
            if (area_attributes() & area_assoc)
                new_answer("New Associated file:", assoc_file);
            break;
        case 'P':
            if (area_is_echo())
                new_answer("New SUBTopic:", last_subtopic);
            break;
        default:
            break;
        }
    }
}

void compose_message(const std::string& file_name)
{
    ComposeState state;
    state.name = file_name.empty() ? temp_text_name() : file_name;
    compose_edit(state);
    // A text too short to be a message is not offered for saving.
    const bool save = !state.aborted && presave_menu(state);
    status_close();
    close_carbon_window(state);
    if (state.aborted) {
        // The user is told, unless he gave the text up himself in the internal editor.
        if (config.editor || state.internal_saved) {
            status_box(" Aborted--Any Key ");
            status_wait_any();
        }
        remove_temp_files();
    } else if (save) {
        save_message(state);
    } else {
        remove_temp_files();
    }
    // The REPLY link belongs to this message only, saved or not.
    reply_msgid.clear();
}
