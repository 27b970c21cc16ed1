/*
 * Turns the sender, addressee, subject or origin address of the current message into twit entries
 * through a dialog. The form works on the shared twit_boxes, which make_entry then reads together
 * with current_header to choose one key and its flags. Nothing is added unless the form ends with
 * F10 and at least one of the four key boxes is ticked; the entries then go through twit_add and
 * the list is saved for the current area.
 */
#include "reader/twit_list.h"

#include "base/current_header.h"
#include "core/globals.h"
#include "core/text_clean.h"
#include "platform/clock.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>

namespace {

// The tick field sits in column 2, between the parentheses drawn from column 1.
void box(Window* w, int y, char* buffer, const char* help)
{
    if (FormField* f = form_add_field(2, y, 'O', buffer, "_", w))
        form_set_help(1, 1, help, f);
}

// One entry made or updated from the ticked boxes; the key by priority: the address, the
// subject, the sender, the addressee.
void make_entry(const std::string& address, int64_t expiry)
{
    const TwitBoxes& b = twit_boxes;
    const MsgHeader& h = current_header;
    const uint8_t extra = static_cast<uint8_t>((ticked(b.kill) ? twit_kill : 0) |
                                               (ticked(b.no_import) ? twit_no_import : 0));
    const uint8_t names = static_cast<uint8_t>((ticked(b.from) ? twit_from : 0) | (ticked(b.to) ? twit_to : 0));
    if (ticked(b.addr)) {
        twit_add(address, twit_address | extra, extra, expiry);
    } else if (ticked(b.subj)) {
        // The key is stored without its "RE:" prefixes, so an original and its replies lead to the
        // same entry.
        const std::string key(skip_re_prefixes(h.subject.data()));
        twit_add(key, twit_subject | extra, twit_subject | names | extra, expiry);
    } else {
        // With both From and To ticked, the sender's name is the key and the entry carries both
        // flags.
        const std::string key(ticked(b.from) ? h.from.data() : h.to.data());
        twit_add(key, names | extra, names | extra, expiry);
    }
}

}  // namespace

void twit_dialog()
{
    TwitBoxes& b = twit_boxes;
    const MsgHeader& h = current_header;
    char address[64];
    // The domain is cut to eight characters, and this same text becomes the key of an address
    // entry.
    std::snprintf(address, sizeof address, "%u:%u/%u.%u@%.8s", h.orig_zone, h.orig_net, h.orig_node, h.orig_point,
                  orig_domain.c_str());

    Window* w = win_open(0, ui_state.rows - 11, 10, 80);
    if (!w)
        return;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Make an asshole ");
    win_show();
    win_goto(1, 1);
    win_printf("( ) From: %-35.35s", h.from.data());
    win_goto(1, 2);
    win_printf("( ) To:   %-35.35s", h.to.data());
    win_goto(1, 3);
    win_printf("( ) Subj: %-63.63s", h.subject.data());
    win_goto(1, 4);
    win_printf("( ) Addr: %s", address);
    form_label(1, 5, w, "# days:");
    form_label(1, 6, w, "( ) Kill");
    form_label(1, 7, w, "( ) No import");
    box(w, 1, b.from, "assfrom   ");
    box(w, 2, b.to, "assto     ");
    box(w, 3, b.subj, "asssubj   ");
    box(w, 4, b.addr, "assaddr   ");
    if (FormField* f = form_add_field(10, 5, 'N', b.days, "______", w))
        form_set_help(1, 1, "assdays   ", f);
    box(w, 6, b.kill, "asskill   ");
    box(w, 7, b.no_import, "assnoimprt");
    form_pad_fields(w);
    const int key = form_run_to_end(w);
    form_trim_fields(w);
    form_free(w);
    win_close();

    if (key != key_f10 || !(ticked(b.from) || ticked(b.to) || ticked(b.subj) || ticked(b.addr)))
        return;
    const int64_t days = text_atoi(b.days);
    // Zero days means no expiry. Otherwise one day less is added to the present time: 30 days
    // gives 29 * 86400 = 2505600 seconds.
    const int64_t expiry = days == 0 ? 0 : static_cast<int64_t>(clock_wall_seconds()) + (days - 1) * 86400;
    make_entry(address, expiry);
    if (ticked(b.subj) && (ticked(b.from) || ticked(b.to))) {
        // The subject entry is made; the name entry comes too, and Subj stays unticked.
        b.subj[0] = check_off;
        // make_entry handles one key per call and ranks the subject above the names, so with Addr
        // unticked this second call reaches the name branch.
        make_entry(address, expiry);
    }
    if (!twit_list.empty())
        twit_save(current_area);
}
