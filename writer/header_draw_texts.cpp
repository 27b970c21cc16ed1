/*
 * Draws all of the window's texts that are not input fields: the message position, the key line,
 * the attribute labels and the captions. header_editor calls it before the fields are added and
 * again after each key that leaves the form open. It clears the window first, so the caller has to
 * show the fields again afterwards. Mode 0 selects the texts for a stored message.
 */
#include "writer/header_form.h"

#include "base/current_header.h"
#include "core/areas.h"
#include "core/globals.h"
#include "reader/message_display.h"
#include "ui/form.h"
#include "ui/window.h"

#include <string>

namespace {

struct StatusLabel {
    int x, y;
    // Chooses the word that bit is tested in: attr2 when true, attr when false.
    bool extra;
    uint16_t bit;
    const char* text;
};

// Drawn in this order: a later label at the same place covers an earlier one.
constexpr StatusLabel status_labels[] = {
    {1, 0, false, attr_private, "Private."},  {22, 0, true, attr2_anonymous, "Anon."},
    {1, 18, true, attr2_net, "Netmail."},     {52, 17, false, attr_freq, "FReq."},
    {52, 17, false, attr_file, "Attach."},    {52, 17, false, attr_update_rq, "UReq."},
    {1, 18, true, attr2_echo, "Echomail."},   {1, 18, true, attr2_deleted, "Del."},
    {20, 18, false, attr_local, "Local."},    {52, 1, true, attr2_keep, "Keep."},
};

// In row order, from row 8 to row 15. The fields in header_add_fields are placed by the same rows,
// so a change of order must be made in both.
constexpr const char* field_labels[] = {
    "Destination zone #:", "Destination net #:", "Destination node #:", "Destination point #:",
    "Origin zone #:",      "Origin net #:",      "Origin node #:",      "Origin point #:",
};

}  // namespace

void header_draw_texts()
{
    Window* w = header_form.window;
    const MsgHeader& h = current_header;
    const bool stored = header_form.mode == 0;
    win_clear();
    win_goto(0, 20);
    if (stored)
        win_printf(" Message #%u of %u--PageUp/Dn to move  %s", current_msg, msg_count, area_attr_letters().c_str());
    else
        win_printf(" Prepare new message header  %s", area_attr_letters().c_str());
    win_goto(0, 21);
    win_puts(stored ? " F1=help, F6=nodes, F7=attrs, F8=areas, F9=msgs, F10=save, ESC=exit"
                    : " F1=help, F6=nodes, F7=attrs, F10=save, ESC=exit");
    if (stored) {
        win_goto(1, 17);
        // The count shown is one less than text_length, so 101 shows as 100. Zero is handled apart
        // because the subtraction would otherwise wrap to a huge unsigned number.
        win_printf("Message text: %u bytes", h.text_length == 0 ? 0u : h.text_length - 1u);
    }
    // With both attr_freq and attr_file set, for example, "FReq." and then "Attach." are drawn at
    // 52, 17.
    for (const StatusLabel& label : status_labels)
        if ((label.extra ? h.attr2 : h.attr) & label.bit)
            form_label(label.x, label.y, w, label.text);
    form_label(1, 19, w, attr_string().c_str());
    form_label(2, 2, w, "From:");
    form_label(2, 3, w, "To:");
    form_label(2, 4, w, "Subj:");
    form_label(2, 6, w, "Date:");
    form_label(2, 7, w, "Times Read:");
    // The bound has to equal the number of entries in field_labels.
    for (int i = 0; i < 8; ++i)
        form_label(2, 8 + i, w, field_labels[i]);
    form_label(2, 16, w, "Message cost:");
    // Follows the same condition as the domain field in header_add_fields.
    if (!stored)
        form_label(26, 16, w, "D.domain:");
}
