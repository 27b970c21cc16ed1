/*
 * Asks for a node address and edits what belongs to it: request lists, attach lists or the
 * nodelist record. On F10 node_editor looks at the requests box first, then at the attaches box,
 * and with neither ticked finds the record. The two list paths check the settings with
 * side_list_ready, get file names from node_side_files and stay in the form. A found record closes
 * the form, runs node_edit_record and builds the form again. The address texts live at file level,
 * so they survive both that and the next call.
 */
#include "nodelist/node_tools.h"

#include "core/globals.h"
#include "core/text_clean.h"
#include "nodelist/node_edit_record.h"
#include "nodelist/nodelist.h"
#include "platform/command_words.h"
#include "platform/process_run.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/services.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <cstring>

namespace {

// The entry buffers keep their contents between calls.
char zone_text[6] = "";
// Five digits and the NUL, enough for the largest 16-bit number, 65535.
char net_text[6] = "";
char node_text_buf[6] = "";

// The order must match the brackets of the prompt in edit_attaches, which is filled by position: C
// for crash, H for hold, then direct, normal and manual.
constexpr char flavours[] = "CHDNM";

// The editor and the outbound directory both known; each missing one is reported.
bool side_list_ready(std::string& outbound)
{
    // edit_files dereferences config.editor without a test of its own, so its callers must pass
    // through here first.
    if (!config.editor || config.editor->empty()) {
        error_box(" You don't have an editor designated ");
        status_wait_any();
        return false;
    }
    outbound = node_outbound_prefix();
    if (outbound.empty()) {
        error_box(" I don't know what your outbound directory is ");
        status_wait_any();
        return false;
    }
    return true;
}

// Runs the editor (its setting may carry arguments) on the files, without a shell: the
// names go to it as they are, whatever they hold.
void edit_files(const std::vector<std::string>& files)
{
    // The setting is split into words and each file is added as one argument, so a blank in a file
    // name does not split it: an editor with one option and two files gives four arguments.
    std::vector<std::string> argv = command_words(*config.editor);
    argv.insert(argv.end(), files.begin(), files.end());
    run_child([&] { return process_spawn(argv); }, false);
}

// box is the form's check box. It is turned off only when the editor or the outbound directory is
// missing; after an edit or a missing list it stays on, and the next F10 comes here again.
void edit_requests(uint16_t zone, uint16_t net, uint16_t node, char& box)
{
    std::string outbound;
    if (!side_list_ready(outbound)) {
        box = check_off;
        return;
    }
    const std::vector<std::string> files = node_side_files(outbound, 'R', zone, net, node);
    if (files.empty()) {
        error_box(" No request list for that node ");
        status_wait_any();
        return;
    }
    edit_files(files);
}

void edit_attaches(uint16_t zone, uint16_t net, uint16_t node, char& box)
{
    std::string outbound;
    if (!side_list_ready(outbound)) {
        box = check_off;
        return;
    }
    // A flavour without a list is offered in lower case and cannot be chosen.
    char shown[6] = {};
    for (int i = 0; i < 5; ++i) {
        const bool exists = !node_side_files(outbound, flavours[i], zone, net, node).empty();
        // With no crash list 'C' is shown as 'c'. The typed key is raised to upper case before it
        // is looked up in shown, so it cannot match that letter.
        shown[i] = exists ? flavours[i] : static_cast<char>(flavours[i] - 'A' + 'a');
    }
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, " [%c]rash [%c]old [%c]irect [%c]ormal [%c]anual ", shown[0], shown[1],
                  shown[2], shown[3], shown[4]);
    status_box_titled(" Which type? ", prompt);
    int key = mouse_wait(0, nullptr);
    status_close();
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    // strchr converts its argument to a char, so without the range test a key code such as 323
    // (256 + 67) would pass as 'C'.
    const char* letter = key > 0 && key < 256 ? std::strchr(shown, key) : nullptr;
    if (!letter || key == 0) {
        error_box(" Invalid type ");
        status_wait_any();
        return;
    }
    edit_files(node_side_files(outbound, static_cast<char>(key), zone, net, node));
}

}  // namespace

void node_editor()
{
    // A zone that reads as 0 replaces all three parts with the current address; any other keeps
    // what was last entered.
    if (text_atoi(zone_text) == 0) {
        std::snprintf(zone_text, sizeof zone_text, "%u", unsigned{current_address.zone});
        std::snprintf(net_text, sizeof net_text, "%u", unsigned{current_address.net});
        std::snprintf(node_text_buf, sizeof node_text_buf, "%u", unsigned{current_address.node});
    }
    char attaches[2] = {check_off, '\0'}, requests[2] = {check_off, '\0'};
    for (;;) {
        // Trimming took the blank-like mark of an empty check box.
        for (char* box : {attaches, requests})
            if (box[0] != check_on)
                box[0] = check_off, box[1] = '\0';
        Window* w = win_open(4, ui_state.rows - 9, 7, 39);
        if (!w)
            return;
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);
        win_set_title(" Nodelist/Node Editor ");
        win_show();
        form_label(0, 0, w, " F10=edit F9=list ESC=abort");
        form_label(1, 1, w, "Zone:");
        form_label(1, 2, w, "Net:");
        form_label(1, 3, w, "Node:");
        form_label(1, 4, w, "( )Edit Attaches");
        form_label(19, 4, w, "( )Edit Requests");
        // Each picture is as wide as its buffer without the NUL: five places for the address
        // texts, one for a check box.
        const struct {
            int x, y, type;
            char* buffer;
            const char* picture;
            const char* help;
        } fields[] = {
            {7, 1, 'N', zone_text, "_____", "zoneedit  "}, {7, 2, 'N', net_text, "_____", "netedit   "},
            {7, 3, 'N', node_text_buf, "_____", "nodeedit  "}, {2, 4, 'O', attaches, "_", "editattach"},
            {20, 4, 'O', requests, "_", "editreq   "},
        };
        for (const auto& f : fields)
            if (FormField* field = form_add_field(f.x, f.y, f.type, f.buffer, f.picture, w))
                form_set_help(1, 1, f.help, field);
        form_pad_fields(w);

        // Tells the two ways out of the inner loop apart: ESC leaves it false and ends the editor,
        // a found record sets it.
        bool edit_record = false;
        for (;;) {
            const int key = form_run(w);
            if (key == key_esc)
                break;
            if (key == key_f9) {
                nodelist_scanner();
                continue;
            }
            if (key != key_f10)
                continue;
            const auto zone = static_cast<uint16_t>(text_atoi(zone_text));
            const auto net = static_cast<uint16_t>(text_atoi(net_text));
            const auto node = static_cast<uint16_t>(text_atoi(node_text_buf));
            if (requests[0] == check_on) {
                edit_requests(zone, net, node, requests[0]);
            } else if (attaches[0] == check_on) {
                edit_attaches(zone, net, node, attaches[0]);
            } else {
                const NodeFind found = node_edit_find(zone, net, node);
                // Without a nodelist another address would not help, so the editor ends; after
                // not_found the form stays open for a new try.
                if (found == NodeFind::no_nodelist) {
                    form_free(w);
                    win_close_window(w);
                    return;
                }
                if (found == NodeFind::found) {
                    edit_record = true;
                    break;
                }
            }
            // A list path may have turned its check box off in the buffer, and this brings the
            // change to the screen.
            form_show_fields(w);
        }
        form_trim_fields(w);
        form_free(w);
        win_close_window(w);
        if (!edit_record)
            return;
        // Works on the record that node_edit_find has just read, so no other find may come between
        // the two.
        node_edit_record();
    }
}
