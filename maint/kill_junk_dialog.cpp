/*
 * Shows a form for the kill criteria and, when it is left with F10, starts a background worker on
 * them. The form works on local character arrays, which must stay alive until form_free; the
 * request holds its own strings because the worker runs on after this function returns.
 */
#include "maint/kill_junk.h"

#include "core/area_record.h"
#include "maint/worker.h"
#include "platform/clock.h"
#include "ui/form.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <string>

namespace {

// The picture must outlive the form.
void field(Window* w, int x, int y, int type, char* buffer, const char* picture, const char* help)
{
    // A field that could not be added gets no help, and the dialog goes on without it.
    if (FormField* f = form_add_field(x, y, type, buffer, picture, w))
        form_set_help(1, 1, help, f);
}

}  // namespace

void KillJunkDialog()
{
    // The form's buffers: one position per character plus the NUL.
    char from[36] = "", to[36] = "", subject[64] = "", list[73] = "", area[5] = "0";
    char match_any[2] = {check_off, '\0'};
    // Each picture has one underscore per character of its buffer, leaving out the NUL: 35 for
    // from[36], 72 for list[73]. Change the two together.
    static const std::string name_picture(35, '_'), subject_picture(63, '_'), area_picture(4, '_'),
        list_picture(72, '_');

    // On a 25-row screen the window starts at row 13 and is 9 rows high, so it ends at row 21.
    Window* w = win_open(0, ui_state.rows - 12, 9, 80);
    if (!w)
        return;
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Kill Junk Msgs ");
    win_show();
    form_label(0, 0, w, " F10 to kill or ESC to abort");
    form_label(1, 1, w, "From:");
    field(w, 7, 1, 'a', from, name_picture.c_str(), "killfrom  ");
    form_label(1, 2, w, "To:");
    field(w, 7, 2, 'a', to, name_picture.c_str(), "killto    ");
    form_label(1, 3, w, "Subj:");
    field(w, 7, 3, 'a', subject, subject_picture.c_str(), "killsubj  ");
    form_label(1, 4, w, "Area #(0=all):");
    field(w, 16, 4, 'N', area, area_picture.c_str(), "killarea  ");
    form_label(24, 4, w, "( ) Match any:");
    field(w, 25, 4, 'O', match_any, "_", "matchany  ");
    form_label(1, 5, w, "List to use instead:");
    field(w, 1, 6, 'a', list, list_picture.c_str(), "listtouse ");

    form_pad_fields(w);
    const int key = form_run_to_end(w);
    // Trimming has to come before form_free, while the fields still exist, and before the arrays
    // are copied as C strings below.
    form_trim_fields(w);
    form_free(w);
    win_close();
    if (key != key_f10)
        return;

    KillRequest request;
    request.from = from;
    request.to = to;
    request.subject = subject;
    request.match_any = match_any[0] == check_on;
    request.list_file = list;
    request.area = area;
    // Filled even when the form names one area, since a line of the list file may ask for area 0.
    for (const AreaRecord& a : area_table)
        request.all_areas.push_back(a.number);
    if (!worker_start([request = std::move(request)] { kill_junk_worker(request); })) {
        error_box(" Couldn't start death thread ");
        return;
    }
    status_box_titled(" Murder ", " In Progress ");
    clock_sleep_ms(128);
    status_close();
}
