/*
 * Copies one message into a chosen area, as it is, as a forward or as a carbon, and can then mark
 * the original deleted. The dialog fills a CopyRequest; copy_message reads the source, makes the
 * destination the current area, lets prepare_copy rework header and text and store_copy append
 * them, then changes back. These steps communicate through current_area, current_msg, msg_count
 * and current_header, so what is needed from the source must be taken before the area changes.
 * move_forward_cc puts the user's position back at the end.
 */
#include "writer/replies.h"

#include "base/area_files.h"
#include "base/base_append_message.h"
#include "base/current_header.h"
#include "base/msg_access.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "core/net_address.h"
#include "core/text_clean.h"
#include "reader/selection.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"
#include "writer/compose_steps.h"
#include "writer/header_editor.h"

#include <cstdio>
#include <span>

namespace {

// Kept from one use to the next for the whole run of the program.
char forward_box[2] = {check_off, 0};
char carbon_box[2] = {check_off, 0};
char delete_box[2] = {check_off, 0};
// 35 characters, the width of the field's picture, and the closing zero.
char carbon_name[36] = {};

constexpr uint16_t highest_area = 4095;

// Filled only when the dialog accepts its input; the form's own buffers keep the raw text.
struct CopyRequest {
    uint16_t msg = 0, area = 0;
    bool forward = false, carbon = false, delete_original = false;
    std::string carbon_name;
};

bool checked(const char* box)
{
    return box[0] == check_on;
}

// The dialog; false on ESC.
bool ask_copy(CopyRequest& request)
{
    // Five digits and the closing zero, enough for the largest 16-bit number, 65535.
    char msg_text[6], area_text[6];
    std::snprintf(msg_text, sizeof msg_text, "%u", current_msg);
    // Offers the next area number and wraps at the top: from area 7 it offers 8, from 4095 it
    // offers 1. Whether that area exists is checked only on accepting.
    std::snprintf(area_text, sizeof area_text, "%u", current_area + 1u > highest_area ? 1u : current_area + 1u);
    Window* w = win_open(4, ui_state.rows - 7, 11, 62);
    if (!w)
        return false;
    win_set_frame(3);
    win_set_colors(slot_all, 1, 7, 8);
    win_set_colors(slot_frame, 7, 1, 0);
    win_set_colors(slot_highlight, 7, 0, 8);
    win_set_colors(slot_title, 0, 3, 8);
    win_set_title(" Move/Forward/CC Message ");
    win_show();
    win_goto(0, 0);
    win_puts(" F10 to move or ESC to abort");
    char label[32];
    std::snprintf(label, sizeof label, "Message #(1-%u):", msg_count);
    form_label(1, 2, w, label);
    form_label(1, 3, w, "To Area #:");
    form_label(1, 4, w, "( ) Forward");
    form_label(1, 5, w, "( ) Carbon");
    form_label(1, 6, w, "Delete Original:");
    form_label(1, 7, w, "If carbon, to whom?");
    static const std::string digits(5, '_'), name_picture(35, '_');
    auto add = [&](int x, int y, int type, char* buffer, const char* picture, const char* help, int hx, int hy) {
        if (FormField* f = form_add_field(x, y, type, buffer, picture, w))
            form_set_help(hx, hy, help, f);
    };
    add(19, 2, 'N', msg_text, digits.c_str(), "movemess  ", 40, 6);
    add(19, 3, 'N', area_text, digits.c_str(), "movearea  ", 40, 5);
    add(2, 4, 'O', forward_box, "_", "forward   ", 40, 4);
    add(2, 5, 'O', carbon_box, "_", "carbon    ", 40, 4);
    add(19, 6, 'O', delete_box, "_", "deleteorig", 40, 3);
    add(24, 7, 'a', carbon_name, name_picture.c_str(), "carbonto  ", 40, 3);
    form_pad_fields(w);

    // Runs when the user accepts. The first failed check is reported and the form stays open with
    // the input as typed.
    const bool accepted = form_run_until(w, [&] {
        std::string name = carbon_name;
        strip_trailing_blanks(name);
        // Kept wide until the range checks are done: 99999 cut to 16 bits first would become 34463
        // and might pass as a message number.
        const int64_t msg = text_atoi(msg_text), area = text_atoi(area_text);
        const char* error = nullptr;
        if (checked(carbon_box) && name.empty())
            error = " Don't know who carbon's for! ";
        else if (msg <= 0 || msg > msg_count)
            error = " Invalid message # ";
        else if (area <= 0 || area > highest_area || !area_record_find(static_cast<uint16_t>(area)))
            error = " Invalid area # ";  // an area the table does not know has no files to copy to
        if (error) {
            error_box(error);
            status_wait_any();
            return FormCheck::again;
        }
        // Both numbers have passed their range checks, so narrowing them loses nothing.
        request.msg = static_cast<uint16_t>(msg);
        request.area = static_cast<uint16_t>(area);
        request.forward = checked(forward_box);
        request.carbon = checked(carbon_box);
        request.delete_original = checked(delete_box);
        request.carbon_name = name;
        return FormCheck::accept;
    }) == key_f10;
    form_free(w);
    win_close_window(w);
    return accepted;
}

// Turns the copy's header and text into what the destination area (now current) stores;
// false when nothing is left to store.
bool prepare_copy(const CopyRequest& request, const MsgHeader& source, uint16_t src_area, const std::string& src_name,
                  bool src_echo, MsgHeader& h, std::string& text, CopyLines& lines, std::string& trailer)
{
    // The area functions answer for the destination here, which is why the facts about the source
    // area come in as parameters.
    const bool dest_echo = area_is_echo(), dest_net = area_is_net();
    if (src_echo && dest_echo)
        cut_old_trailer(text);
    // An echomail copy always goes out as a forwarded message.
    const bool forward = request.forward || dest_echo;
    // A plain copy ends here: its header stays as the caller set it, and lines and trailer stay
    // empty.
    if (!forward && !request.carbon)
        return true;
    strip_kludge_lines(text);
    if (text.empty()) {
        status_box_titled(" Waste of time ", " Stripping kludge lines leaves an empty message! ");
        status_wait_any();
        // The caller then skips both storing and deleting, so the original remains.
        return false;
    }
    // These bits described the message in its source area. The net or echo bit is set again below
    // according to the destination.
    h.attr2 &= static_cast<uint16_t>(~(attr2_echo | attr2_net | attr2_scanned));
    h.cost = 0;  // a new message: its cost is its own, not the original's
    h.attr &= static_cast<uint16_t>(~attr_orphan);  // the import's mark: the copy goes out as new mail
    header_set_origin(h, current_address);
    if (dest_net) {
        // Replaces the whole attribute word instead of adding to it, so none of the original's
        // bits survive in netmail. Sent is removed from the configured defaults because this copy
        // has yet to go out.
        h.attr = static_cast<uint16_t>((config.default_attributes & ~attr_sent) | attr_local);
        h.attr2 |= attr2_net;
    }
    if (dest_echo) {
        h.attr2 |= attr2_echo;
        trailer = forward_trailer();
    }
    // An area that is only public clears the private bit and one that is only private sets it.
    // With both or neither, the bit stays as it is. This has to follow the netmail step, which
    // overwrites the word.
    const uint32_t a = area_attributes();
    if ((a & area_public) && !(a & area_private))
        h.attr &= static_cast<uint16_t>(~attr_private);
    else if ((a & area_private) && !(a & area_public))
        h.attr |= attr_private;
    // Forward wins when both boxes are checked, and also for a carbon into an echomail area,
    // because forward is forced on there.
    lines = forward ? forward_lines(source, src_area, src_name) : carbon_lines(source, request.carbon_name);
    if (forward) {
        h.attr2 &= static_cast<uint16_t>(~attr2_scanned);
        // The links were made for the message's place in the source area and mean nothing for a
        // forwarded copy elsewhere.
        h.reply_to = h.reply_next = 0;
    }
    return true;
}

// Stores the copy in the destination area (current): the header editor on it first, then
// text and header appended together under the base's locks. False when it failed.
bool store_copy(MsgHeader& h, const CopyLines& lines, const std::string& text, const std::string& trailer)
{
    // The header editor works on current_header, so the copy's header goes in here and is fetched
    // back after editing.
    current_header = h;
    const uint16_t count = msg_count, msg = current_msg;
    // While the editor runs, the copy counts as already present: in an area of 12 messages it is
    // number 13 of 13. The real values return before the append, which assigns the number itself.
    msg_count = static_cast<uint16_t>(count + 1);
    current_msg = msg_count;
    header_editor(header_new);  // whatever key ends it, the copy is stored as edited
    msg_count = count;
    current_msg = msg;
    h = current_header;

    const std::string body = lines.first + lines.second + text + trailer;
    AppendRules rules;
    rules.open = {120, 1000};
    rules.before_open_pause = [] { status_box(" Awaiting access... "); };
    const AppendResult result = base_append_message(current_area, body, std::span<MsgHeader>(&h, 1), rules);
    status_close();
    if (result.failure != append_ok) {
        // Failing to open the base and failing while writing get different texts; both return
        // false, so the original is not marked.
        const char* why = result.failure == append_header_open || result.failure == append_text_open
                              ? " Can't open message base--nothing copied, original untouched "
                              : " Error writing the copy--nothing copied, original untouched ";
        error_box(why);
        status_wait_any();
        return false;
    }
    current_header = h;
    // Counted afresh, and the number is taken from the append's result: another session may have
    // added messages while the header was being edited, so count + 1 could be wrong.
    msg_count = area_files(current_area);
    current_msg = result.first_number;
    return true;
}

void copy_message(const CopyRequest& request)
{
    const uint16_t src_area = current_area;
    // The read functions work on current_msg. The early returns below leave it on the requested
    // message; move_forward_cc restores it.
    current_msg = request.msg;
    if (msg_read_header() != 0)
        return;
    // A copy of its own, since current_header is overwritten when the message is stored while the
    // forward or carbon lines still need the original header.
    const MsgHeader source = current_header;
    std::optional<std::string> read = msg_read_text();
    if (!read || read->empty())
        return;
    std::string text = std::move(*read);
    // Must be read before area_change, after which these describe the destination. Without an area
    // record the name is empty.
    const bool src_echo = area_is_echo();
    const std::string src_name = current_area_rec ? current_area_rec->name : std::string();

    MsgHeader h = source;
    if (request.delete_original)
        h.attr2 &= static_cast<uint16_t>(~attr2_deleted);
    h.attr |= attr_local;
    h.attr2 &= static_cast<uint16_t>(~attr2_packed);  // the copy is stored plain

    area_change(request.area);
    CopyLines lines;
    std::string trailer;
    // store_copy runs only when prepare_copy left something to store. The change back to the
    // source area follows in either case.
    const bool stored = prepare_copy(request, source, src_area, src_name, src_echo, h, text, lines, trailer) &&
                        store_copy(h, lines, text, trailer);
    area_change(src_area);
    // The original is marked only once its copy is complete.
    if (stored && request.delete_original) {
        // store_copy left current_msg on the new copy's number, so without this the update would
        // mark another message of the source area.
        current_msg = request.msg;
        msg_update_header([](MsgHeader& m) { m.attr2 |= attr2_deleted; });
    }
}

}  // namespace

void move_forward_cc()
{
    CopyRequest request;
    if (!ask_copy(request))
        return;
    // The message on screen may differ from the one entered in the dialog, so the position is
    // saved apart from the request.
    const uint16_t area = current_area, msg = current_msg;
    copy_message(request);
    if (current_area != area)
        area_change(area);
    // Counted again because the copy may have gone into this same area.
    msg_count = area_files(area);
    current_msg = msg;
    // Loads the header of the message the user was on, as the copy left a different one in
    // current_header.
    msg_read_header();
}
