/*
 * Edits one nodelist record in two steps that share the static editing. node_edit_find locates the
 * node, reads its record and keeps both there; node_edit_record may run only after that has
 * returned found. The form turns the record into text buffers, and on acceptance the buffers are
 * converted back and written to the remembered entry. A failed write brings the form up again with
 * the typed text intact.
 */
#include "nodelist/node_edit_record.h"

#include "core/text_clean.h"
#include "nodelist/node_tools.h"
#include "nodelist/nodelist.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The place, address and contents of the record being edited, replaced as a whole by each
// successful find.
struct Editing {
    uint32_t entry = 0;
    uint16_t zone = 0, net = 0, node = 0;
    NodeRecord record;
};

Editing editing;

// Returns 0 to accept a field and 1, after an error box, to refuse it; the other checks here pass
// this result on.
int check_range(const char* buffer, int64_t high, const char* message)
{
    const int64_t v = text_atoi(buffer ? buffer : "");
    if (v >= 0 && v <= high)
        return 0;
    error_box(message);
    return 1;
}

// The numbers must fit their record fields; digits alone cannot say so.
int check_word(char* buffer)
{
    return check_range(buffer, 65535, " 0 to 65535! ");
}
int check_cost(char* buffer)
{
    // A stored negative cost is shown as it is and kept when left alone.
    if (text_atoi(buffer ? buffer : "") < 0)
        return 0;
    return check_range(buffer, 32767, " 0 to 32767! ");
}
int check_baud(char* buffer)
{
    // The record keeps the speed in one byte as steps of 300, so 255 * 300 = 76500 is the most it
    // can hold.
    return check_range(buffer, 255 * 300, " 0 to 76500! ");
}

template <size_t N>
void set_number(char (&buffer)[N], long value)
{
    std::snprintf(buffer, N, "%ld", value);
}

template <size_t M, size_t N>
void set_text(char (&buffer)[M], const std::array<char, N>& field)
{
    std::snprintf(buffer, M, "%s", node_text(field).c_str());
}

}  // namespace

NodeFind node_edit_find(uint16_t zone, uint16_t net, uint16_t node)
{
    if (nodelist_index.empty()) {
        status_box(" No nodelist available. ");
        status_wait();
        return NodeFind::no_nodelist;
    }
    if (!node_search(node_list, zone, net, node)) {
        status_box(" Can't find requested node. ");
        status_wait();
        return NodeFind::not_found;
    }
    // Read into a local first, so that a failed read leaves the earlier editing state whole.
    NodeRecord rec;
    switch (node_record_read(node_cursor, rec)) {
    case node_read_ok:
        break;
    case node_read_no_file:
        error_box(" Can't open NODELIST.DAT ");
        status_wait_any();
        return NodeFind::not_found;
    case node_read_short:
        error_box(" Read Error ");
        status_wait_any();
        return NodeFind::not_found;
    }
    // The entry is copied because node_cursor is shared with the searches and may point elsewhere
    // by the time of the write.
    editing = {node_cursor, zone, net, node, rec};
    return NodeFind::found;
}

void node_edit_record()
{
    NodeRecord& rec = editing.record;
    // Each buffer has room for its picture and the closing zero; cost is long enough for "-32768".
    char modem[4], name[34], city[30], phone[40], password[9], flags[6], baud[6], cost[7], hub[6];
    // The buffers are filled once, before the loop, so that a retry shows what was typed and not
    // the stored values.
    set_number(modem, rec.modem);
    set_text(name, rec.name);
    set_text(city, rec.city);
    set_text(phone, rec.phone);
    set_text(password, rec.password);
    set_number(flags, rec.flags);
    set_number(baud, rec.rate * 300L);
    set_number(cost, rec.cost);
    set_number(hub, rec.hub);

    // One underscore for each character position of a field. The strings live outside the loop
    // because the fields are given pointers into them.
    const std::string p3(3, '_'), p5(5, '_'), p8(8, '_'), p29(29, '_'), p33(33, '_'), p39(39, '_');
    for (;;) {
        Window* w = win_open(4, ui_state.rows - 2, 15, 58);
        if (!w)
            return;
        win_set_frame(3);
        win_set_colors(slot_frame, 7, 0, 0);
        win_set_title(" Nodelist Editor ");
        win_show();
        form_label(0, 0, w, " F10 to change or ESC to abort");
        char heading[48];
        std::snprintf(heading, sizeof heading, "Editting %u:%u/%01u", unsigned{editing.zone}, unsigned{editing.net},
                      unsigned{editing.node});
        form_label(2, 11, w, heading);
        const char* const labels[] = {"MType:", "Name:", "City:", "Phone:", "Pwd:", "Flags:", "Baud:", "Cost:", "Hub:"};
        for (int i = 0; i < 9; ++i)
            form_label(1, i + 1, w, labels[i]);
        // The order must be that of the labels above, since both are placed by counting rows from
        // 1. A null check means that text is taken as typed.
        const struct {
            int type;
            char* buffer;
            const std::string& picture;
            const char* help;
            int (*validate)(char*);
        } fields[] = {
            {'N', modem, p3, "typeedit  ", check_0_255},  {'a', name, p33, "nameedit  ", nullptr},
            {'a', city, p29, "cityedit  ", nullptr},      {'N', phone, p39, "phoneedit ", nullptr},
            {'a', password, p8, "passedit  ", nullptr},   {'N', flags, p5, "flagedit  ", check_word},
            {'N', baud, p5, "baudedit  ", check_baud},    {'N', cost, p5, "costedit  ", check_cost},
            {'N', hub, p5, "hubedit   ", check_word},
        };
        int row = 1;
        for (const auto& f : fields) {
            if (FormField* field = form_add_field(9, row, f.type, f.buffer, f.picture.c_str(), w)) {
                form_set_help(1, 1, f.help, field);
                field->validate = f.validate;
                // Comparing pointers picks out the password field, whose text is then masked on
                // the screen.
                field->masked = f.buffer == password;
            }
            // The row moves on even when a field could not be added, so the later ones stay beside
            // their labels.
            ++row;
        }
        form_pad_fields(w);
        const int key = form_run_to_end(w);
        form_trim_fields(w);
        form_free(w);
        // ESC leaves before the buffers reach the record, so nothing typed since the form opened
        // is kept.
        if (key == key_esc) {
            win_close_window(w);
            return;
        }

        // The narrowing casts from here on rely on the field checks to keep the numbers in range.
        rec.modem = static_cast<uint8_t>(text_atoi(modem));
        node_set_text(rec.name, name);
        node_set_text(rec.city, city);
        node_set_text(rec.phone, phone);
        node_set_text(rec.password, password);
        rec.flags = static_cast<uint16_t>(text_atoi(flags));
        // Whole steps of 300 are stored: 9600 becomes 32 and comes back as 9600, while 1000
        // becomes 3 and comes back as 900.
        rec.rate = static_cast<uint8_t>(text_atoi(baud) / 300);
        rec.cost = static_cast<int16_t>(text_atoi(cost));
        rec.hub = static_cast<uint16_t>(text_atoi(hub));
        // Net and node go along with the entry so that a nodelist compiled meanwhile is noticed
        // and reported as moved.
        const NodeWriteResult result = node_record_write(editing.entry, rec, editing.net, editing.node);
        win_close_window(w);
        switch (result) {
        case NodeWriteResult::written:
            return;
        case NodeWriteResult::moved:
            // The nodelist was compiled again: that place holds another node now.
            error_box(" NODELIST.DAT has changed, record not written ");
            status_wait_any();
            return;
        case NodeWriteResult::cant_open:
            error_box(" Can't open NODELIST.DAT ");
            status_wait_any();
            // Leaves only the switch; the loop then opens the form again for another try or ESC.
            break;
        case NodeWriteResult::write_error:
            error_box(" Write Error ");
            status_wait_any();
            break;
        }
    }
}
