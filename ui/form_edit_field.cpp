/*
 * Edits one field of a form in place until a key leaves it, and returns that key for form_run to
 * act on. The buffer holds just the input characters; columns maps a buffer position to its
 * underscore in the picture, and pos indexes both. Keys and clicks meet in one loop: a click
 * becomes a key code or moves the edit to another field, which the caller learns through *current.
 * The lambdas capture f, columns, n and pos by reference, so they follow such a move.
 */
#include "platform/screen.h"
#include "ui/form.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstring>
#include <vector>

namespace {

// The ranges rely on neighbouring codes, such as F1 187 to F10 196. They also cover key_home and
// key_end, but the editing loop has handled those two before it asks here.
bool is_exit_key(int key)
{
    switch (key) {
    case key_tab: case key_ctrl_enter: case key_enter: case key_esc: case key_ctrl_pgup: case key_shift_tab:
        return true;
    default:
        return (key >= key_f1 && key <= key_f10) || (key >= key_home && key <= key_pgup) ||
               (key >= key_end && key <= key_pgdn) || (key >= key_alt_f1 && key <= key_alt_f10) ||
               (key >= key_ctrl_end && key <= key_ctrl_home);
    }
}

bool is_check_box(const FormField& f)
{
    return f.type == 'O' || f.type == 'o';
}

// For the picture "__/__" the result is 0, 1, 3, 4: buffer[2] is drawn at column 3, after the
// slash.
std::vector<int> input_columns(const char* picture)
{
    std::vector<int> columns;
    for (int i = 0; picture[i]; ++i)
        if (picture[i] == '_')
            columns.push_back(i);
    return columns;
}

// The field under a screen cell, and the input position clicked (the next one when the
// cell shows a fixed character of the picture, else the last).
FormField* field_at(Window& w, int col, int row, int& position)
{
    // Counted from the first cell inside the frame, as the fields' own coordinates are.
    const int x = col - (w.x + 1), y = row - (w.y + 1);
    for (FormField* f = w.first_field; f; f = f->next) {
        const int length = static_cast<int>(std::strlen(f->picture));
        if (y != f->y || x < f->x || x >= f->x + length)
            continue;
        const std::vector<int> columns = input_columns(f->picture);
        if (columns.empty())
            return nullptr;
        // Preset for a click to the right of the last underscore. In "__/__" a click on the slash,
        // offset 2, finds column 3 as the first one not before it and so gives position 2.
        position = static_cast<int>(columns.size()) - 1;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] >= x - f->x) {
                position = static_cast<int>(i);
                break;
            }
        }
        return f;
    }
    return nullptr;
}

int upper(int key)
{
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

} // namespace

int form_edit_field(uint16_t saved_help_key, FormField** current, Window* window)
{
    if (!window || !current || !*current)
        return key_esc;
    FormField* f = *current;
    std::vector<int> columns = input_columns(f->picture);
    int n = static_cast<int>(columns.size());
    if (n == 0 || !f->buffer)
        return key_right;
    // The editor works on the field's positions; a short buffer is padded as form_pad_fields does.
    auto pad = [](FormField* field, int count) {
        // Text longer than count keeps its length. The buffer needs room for count characters and
        // the terminator.
        size_t length = std::strlen(field->buffer);
        while (length < static_cast<size_t>(count))
            field->buffer[length++] = ' ';
        field->buffer[length] = '\0';
    };
    pad(f, n);
    int pos = 0;
    const bool cursor_was_visible = screen_cursor_visible();
    cursor_set_insert(form_insert);
    cursor_show();
    form_editing = true;

    auto place_cursor = [&] { screen_set_cursor(window->x + 1 + f->x + columns[pos], window->y + 1 + f->y); };
    // form_show_field moves the cursor to the start of the field, so it has to be put back on pos
    // afterwards.
    auto redraw = [&] {
        form_show_field(*f, window);
        place_cursor();
    };
    // The way out once form_editing is set; a return that bypassed it would leave the flag up and
    // a formerly hidden cursor showing. ESC skips the redraw.
    auto finish = [&](int key) {
        if (key != key_esc) {
            form_show_field(*f, window);
            place_cursor();
        }
        form_editing = false;
        if (!cursor_was_visible)
            cursor_hide();
        return key;
    };
    auto click = [&](const MouseEvent& ev) -> int {
        const Window& w = *window;
        const int right = w.x + w.width - 1, bottom = w.y + w.height - 1;
        if (ev.button == 1) {
            const bool inside = ev.col > w.x && ev.col < right && ev.row > w.y && ev.row < bottom;
            int position = 0;
            FormField* target = inside ? field_at(*window, ev.col, ev.row, position) : nullptr;
            if (target) {
                mouse_flash(ev.col, ev.row);
                if (target != f) {
                    // A non-zero result from validate holds the edit in the current field, and a
                    // display-only or bufferless target is not entered.
                    if (target->display_only || !target->buffer || (f->validate && f->validate(f->buffer)))
                        return 0;
                    // The old field is repainted in the normal colour while f still points to it;
                    // the highlight is set again below for the new one.
                    window->colors[slot_text] = window->text_attr;
                    form_show_field(*f, window);
                    f = target;
                    *current = f;
                    help_set_topic(f->help_x, f->help_y, f->help_key);
                    ui_state.help_key = f->f1_callback ? 0 : saved_help_key;
                    // columns and n must describe the new field before redraw looks up
                    // columns[pos].
                    columns = input_columns(f->picture);
                    n = static_cast<int>(columns.size());
                    pad(f, n);
                    window->colors[slot_text] = window->colors[slot_highlight];
                }
                pos = position;
                redraw();
                // The click is turned into a character, which the main loop then stores as if it
                // had been typed.
                if (is_check_box(*f))
                    return f->buffer[0] == check_on ? '-' : 'X';
                return 0;
            }
            // The top right corner of the frame acts as Shift-Tab, the bottom left one as Tab.
            if (ev.col == right && ev.row == w.y) {
                mouse_flash(ev.col, ev.row);
                return key_shift_tab;
            }
            if (ev.col == w.x && ev.row == bottom) {
                mouse_flash(ev.col, ev.row);
                return '\t';
            }
        }
        return mouse_click_code(w, ev);
    };

    place_cursor();
    for (;;) {
        int key = mouse_wait_with(window, click);
        if (key <= 0)
            continue;
        if (f->type == 'A' || is_check_box(*f))
            key = upper(key);
        status_close();
        // Fetched after the wait, because a click may have switched f to another field.
        char* buf = f->buffer;
        switch (key) {
        case key_backspace:
        case key_left:
            if (pos == 0) {
                if (key == key_left)
                    return finish(key_left);
                continue;
            }
            --pos;
            if (key == key_backspace && !is_check_box(*f)) {
                // With "ABCDE" and the cursor on D, pos drops from 3 to 2, two characters move
                // left and the result is "ABDE ". The length stays n throughout.
                std::memmove(buf + pos, buf + pos + 1, static_cast<size_t>(n - pos - 1));
                buf[n - 1] = ' ';
            }
            redraw();
            continue;
        case key_delete:
            if (!is_check_box(*f)) {
                std::memmove(buf + pos, buf + pos + 1, static_cast<size_t>(n - pos - 1));
                buf[n - 1] = ' ';
                redraw();
            }
            continue;
        case key_ctrl_y:
            for (int i = pos; i < n; ++i)
                buf[i] = ' ';
            redraw();
            continue;
        case key_home:
            pos = 0;
            place_cursor();
            continue;
        case key_end: {
            // "ABC" padded to 8 puts the cursor at 3, just after the text. A field filled to its
            // last position has no such place and is left instead.
            int end = n;
            while (end > 0 && buf[end - 1] == ' ')
                --end;
            if (end >= n)
                return finish(key_right);
            pos = end;
            place_cursor();
            continue;
        }
        case key_right:
            if (++pos >= n) {
                // Back into range first, since finish places the cursor through columns[pos].
                pos = n - 1;
                return finish(key_right);
            }
            place_cursor();
            continue;
        case key_ctrl_left:
            // Blanks are skipped before the word: in "AB CD", position 3 goes to 2 and then to 0.
            while (pos > 0 && buf[pos - 1] == ' ')
                --pos;
            while (pos > 0 && buf[pos - 1] != ' ')
                --pos;
            place_cursor();
            continue;
        case key_ctrl_right: {
            int p = pos;
            while (p < n && buf[p] != ' ')
                ++p;
            while (p < n && buf[p] == ' ')
                ++p;
            // Without a later word the cursor stays where it is.
            if (p < n)
                pos = p;
            place_cursor();
            continue;
        }
        case key_insert:
            form_insert = !form_insert;
            cursor_set_insert(form_insert);
            continue;
        default:
            break;
        }
        if (is_exit_key(key))
            return finish(key);
        // Codes above 255 are commands, not characters.
        if (key > 255)
            continue;
        if (is_check_box(*f)) {
            if (key == 'X')
                buf[pos] = check_on;
            else if (key == ' ')
                buf[pos] = buf[pos] == check_on ? check_off : check_on;
            else
                buf[pos] = check_off;
        } else {
            // 'A' and 'a' take text; the other types that get here take digits alone, so even a
            // blank is refused.
            if (f->type != 'A' && f->type != 'a' && (key < '0' || key > '9')) {
                error_box("Numbers only");
                continue;
            }
            // The last character drops off: inserting X at position 1 of "ABCDE" gives "AXBCD".
            if (form_insert)
                std::memmove(buf + pos + 1, buf + pos, static_cast<size_t>(n - pos - 1));
            buf[pos] = static_cast<char>(key);
        }
        // Filling the last position leaves the field as key_right does, so form_run moves on
        // without another keystroke.
        if (++pos >= n) {
            pos = n - 1;
            return finish(key_right);
        }
        redraw();
    }
}
