/*
 * Builds the search form directly on search_criteria, runs it and returns the key that closed it.
 * Because the fields edit the shared buffers, typed text survives ESC as well as F10. Padding
 * before the run and trimming after it bracket the editing, and both need the form to exist.
 */
#include "reader/search.h"

#include "ui/key_codes.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <string>

namespace {

// Each picture is one shorter than its buffer, 35 for 36 bytes, 59 for 60 and 77 for 78, leaving
// room for the closing NUL.
const std::string name_picture(35, '_');
const std::string subject_picture(59, '_');
const std::string body_picture(77, '_');

void field(Window* w, int x, int y, int type, char* buffer, const std::string& picture, const char* help,
           void (*f1)(char*) = nullptr)
{
    // A field that cannot be added is left out, and the rest of the dialog still works.
    FormField* f = form_add_field(x, y, type, buffer, picture.c_str(), w);
    if (!f)
        return;
    if (help)
        form_set_help(1, 1, help, f);
    // Null for fields that offer no F1 insert.
    f->f1_callback = f1;
}

void box(Window* w, int label_x, int y, const char* label, char* buffer, const char* help)
{
    form_label(label_x, y, w, label);
    // The tick cell falls between the label's parentheses: a label at column 15 puts it at 16.
    FormField* f = form_add_field(label_x + 1, y, 'O', buffer, "_", w);
    if (f)
        form_set_help(1, 1, help, f);
}

}  // namespace

int search_criteria_dialog()
{
    SearchCriteria& c = search_criteria;
    Window* w = win_open(1, ui_state.rows - 12, 19, 80);
    // Without a window the criteria stay as they were, and ESC keeps the caller from searching.
    if (!w)
        return key_esc;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Message Search Criteria ");
    win_show();
    form_label(0, 0, w, " ESC to save, F10 to save & search");

    form_label(1, 2, w, "From:");
    field(w, 7, 2, 'a', c.from1, name_picture, "findfrom  ");
    form_label(1, 3, w, "To:");
    field(w, 7, 3, 'a', c.to1, name_picture, "findto    ");
    form_label(1, 4, w, "Subj:");
    field(w, 7, 4, 'a', c.subj1, subject_picture, "findsubj  ");
    form_label(1, 5, w, "Message body text: ([F1] for current SUBtopic)");
    field(w, 1, 6, 'a', c.body1, body_picture, nullptr, insert_subtopic);

    box(w, 1, 7, "( ) Exclude", c.exclude, "exclude   ");
    box(w, 15, 7, "( ) Personal", c.personal, "tome      ");
    box(w, 29, 7, "( ) Any", c.any, "matchany  ");
    box(w, 37, 7, "( ) Reverse", c.reverse, "backward  ");
    box(w, 50, 7, "( ) Subtopics", c.subtopics, "topicscan ");
    box(w, 65, 7, "( ) Exact", c.exact, "exactmatch");

    // A second set of header fields, each filled one a test of its own in search_match. Normally
    // every test must hit; with Any ticked, one hit is enough.
    form_label(1, 8, w, "From:");
    field(w, 7, 8, 'a', c.from2, name_picture, "findfrom  ");
    // Takes precedence over Exact, since subject_hit tries the pattern first.
    box(w, 50, 8, "( ) Pattern Match", c.pattern, "patmatch  ");
    form_label(1, 9, w, "To:");
    field(w, 7, 9, 'a', c.to2, name_picture, "findto    ");
    form_label(1, 10, w, "Subj:");
    field(w, 7, 10, 'a', c.subj2, subject_picture, "findsubj  ");
    form_label(1, 11, w, "Additional body text: ([F1] for current MSGID)");
    field(w, 1, 12, 'a', c.body2, body_picture, nullptr, insert_msgid);
    form_label(1, 13, w, "Additional body text: ([F1] for current REPLY ID)");
    field(w, 1, 14, 'a', c.body3, body_picture, nullptr, insert_reply);
    form_label(1, 15, w, "Additional body text: ([F1] for current ASSOCiated File)");
    field(w, 1, 16, 'a', c.body4, body_picture, nullptr, insert_assoc);

    form_pad_fields(w);
    const int key = form_run_to_end(w);
    // Restores empty fields to a leading NUL, which search_match takes as "not set"; a field left
    // full of blanks would count as a criterion.
    form_trim_fields(w);
    form_free(w);
    win_close();
    return key;
}
