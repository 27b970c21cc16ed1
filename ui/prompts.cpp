/*
 * Each prompt opens a framed window, gets an answer and closes the window before returning. The
 * yes/no question loops on mouse_wait, so clicks can answer it too; the line prompt leaves editing
 * to a form with one field.
 */
#include "ui/prompts.h"

#include "ui/form.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/mouse.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>

int ask_yes_no(const char* question)
{
    if (!question)
        question = "";
    // A question of 30 characters gives 34 columns, one of 10 gives the minimum of 26.
    const int width = std::min(80, std::max(26, static_cast<int>(std::strlen(question)) + 4));
    Window* w = win_open(28, 11, 3, width);
    if (!w)
        return key_esc;
    win_set_colors(slot_all, 4, 6, 8);
    win_set_title(" Yes or No ");
    win_set_frame(5);
    win_show();
    help_set_topic(0, 0, "yesnohelp ");
    win_goto(0, 0);
    win_puts(question);
    int key;
    do {
        key = mouse_wait(0, w);
        if (key >= 'a' && key <= 'z')
            key -= 'a' - 'A';
    } while (key != 'Y' && key != 'N' && key != key_enter && key != key_esc);
    win_close();
    help_set_topic(0, 0, "edithelp  ");
    return key;
}

std::string ask_line(int length, int type, const char* initial, const char* prompt, bool masked)
{
    // Help is off while the line is edited; both return paths must put the key back.
    const uint16_t saved_help_key = ui_state.help_key;
    ui_state.help_key = 0;
    char prompt_text[77] = {};
    if (prompt)
        std::strncpy(prompt_text, prompt, 76);
    // Only the low byte of length counts: 300 gives 44. The limit of 76 leaves room for the final
    // null in buffer.
    const int field = std::min(length & 0xFF, 76);
    char buffer[77] = {};
    // The test for a field above 0 keeps field - 1 from becoming a huge size.
    if (initial && field > 0)
        std::strncpy(buffer, initial, static_cast<size_t>(field - 1));
    const int wide = std::max(field, static_cast<int>(std::strlen(prompt_text)));
    Window* w = win_open((76 - wide) / 2, 11, 4, std::max(wide + 4, 18));
    if (!w) {
        ui_state.help_key = saved_help_key;
        return std::string();
    }
    win_set_colors(slot_all, 4, 6, 8);
    win_set_colors(slot_highlight, 6, 0, 0);
    win_set_title(" Answer or Die ");
    win_set_frame(5);
    win_show();
    win_goto(0, 0);
    win_puts(prompt_text);
    const std::string picture(static_cast<size_t>(field), '_');
    // Stays ESC when the field cannot be added, so the answer comes back empty.
    int key = key_esc;
    if (FormField* f = form_add_field(1, 1, type ? type : 'a', buffer, picture.c_str(), w)) {
        f->masked = masked;
        form_pad_fields(w);
        key = form_run(w);
        form_trim_fields(w);
        form_free(w);
    }
    win_close();
    // Only F10 keeps the text; any other ending drops it, the initial text included.
    if (key != key_f10)
        buffer[0] = '\0';
    ui_state.help_key = saved_help_key;
    return std::string(buffer);
}
