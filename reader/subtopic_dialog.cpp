/*
 * Asks whether a subtopic is to be seen or killed and applies the answer to the current area's
 * list. The form works on a local copy of the text and on the shared subtopic_boxes, and the list
 * is touched only after F10 with a non-empty text. Equal entries get the new flags first, then an
 * entry is appended and the list is saved.
 */
#include "reader/subtopic_list.h"

#include "core/globals.h"
#include "reader/search.h"
#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cctype>
#include <cstdio>
#include <new>

namespace {

const std::string value_picture(72, '_');

}  // namespace

void subtopic_dialog(const std::string& value)
{
    SubtopicBoxes& b = subtopic_boxes;
    char text[73];
    // At most 72 characters are taken, the length of the field picture; the last byte holds the
    // terminator.
    std::snprintf(text, sizeof text, "%.72s", value.c_str());
    // The unsigned cast matters for characters above 127, since toupper is undefined for most
    // negative values.
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));

    // Seven rows, so that the two boxes on rows 3 and 4 fall inside the frame.
    Window* w = win_open(0, ui_state.rows - 12, 7, 75);
    if (!w)
        return;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Make a subtopic ");
    win_show();
    form_label(1, 1, w, "Subtopic:");
    form_label(1, 3, w, "( ) See this topic");
    form_label(1, 4, w, "( ) Kill");
    if (FormField* f = form_add_field(1, 1, 'A', text, value_picture.c_str(), w))
        form_set_help(1, 1, "topicsub    ", f);
    if (FormField* f = form_add_field(2, 3, 'O', b.see, "_", w))
        form_set_help(1, 1, "topicsee    ", f);
    if (FormField* f = form_add_field(2, 4, 'O', b.kill, "_", w))
        form_set_help(1, 1, "topickill   ", f);
    form_pad_fields(w);
    const int key = form_run_to_end(w);
    form_trim_fields(w);
    form_free(w);
    win_close();
    if (key != key_f10 || text[0] == '\0')
        return;

    const bool see = ticked(b.see), kill = ticked(b.kill);
    for (SubtopicEntry& entry : subtopic_list) {
        if (!subtopic_equal(entry.text, text))
            continue;
        // See sets only its own bit and leaves Kill as it was; without See, that bit is cleared
        // and Kill follows its box.
        if (see) {
            entry.flags |= subtopic_see;
        } else {
            entry.flags &= static_cast<uint8_t>(~subtopic_see);
            entry.flags = static_cast<uint8_t>(kill ? entry.flags | subtopic_kill : entry.flags & ~subtopic_kill);
        }
    }
    try {
        subtopic_list.push_back(SubtopicEntry{text, static_cast<uint8_t>((see ? subtopic_see : 0) |
                                                                         (kill ? subtopic_kill : 0))});
    } catch (const std::bad_alloc&) {
        // The entries already there keep their new flags.
    }
    if (!subtopic_list.empty())
        subtopic_save(current_area);
}
