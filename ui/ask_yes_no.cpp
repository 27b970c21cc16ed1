/*
 * Shows a question and waits until Y, N, Enter or ESC is pressed, returning that key. If the
 * window can't be opened the answer is ESC, so callers should treat ESC as a refusal.
 */
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/mouse.h"
#include "ui/prompts.h"
#include "ui/window.h"

#include <algorithm>
#include <cstring>

int ask_yes_no(const char* question)
{
    if (!question)
        question = "";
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
        // Folds y and n to upper case, so callers compare with capitals only.
        if (key >= 'a' && key <= 'z')
            key -= 'a' - 'A';
    } while (key != 'Y' && key != 'N' && key != key_enter && key != key_esc);
    win_close();
    // Sets this fixed topic, whatever was set before the question.
    help_set_topic(0, 0, "edithelp  ");
    return key;
}
