#include "ui/form.h"

#include "platform/screen.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

bool form_insert = false;
std::atomic<bool> form_editing{false};

FormField* form_add_field(int x, int y, int type, char* buffer, const char* picture, Window* window)
{
    if (!window)
        return nullptr;
    FormField* f = new (std::nothrow) FormField;
    if (!f)
        return nullptr;
    f->picture = picture ? picture : "";
    f->buffer = buffer;
    f->type = static_cast<uint16_t>(type);
    f->x = static_cast<uint16_t>(x);
    f->y = static_cast<uint16_t>(y);
    f->prev = window->last_field;
    if (window->last_field)
        window->last_field->next = f;
    else
        window->first_field = f;
    window->last_field = f;
    return f;
}

void form_set_help(int x, int y, const char* help_key, FormField* field)
{
    if (!field)
        return;
    field->help_key = help_key ? help_key : "";
    field->help_x = static_cast<uint16_t>(x);
    field->help_y = static_cast<uint16_t>(y);
}

void form_label(int x, int y, Window* window, const char* text)
{
    if (!window)
        return;
    win_goto(x, y);
    win_puts(text);
}

void form_pad_fields(Window* window)
{
    if (!window)
        return;
    for (FormField* f = window->first_field; f; f = f->next) {
        if (!f->buffer)
            continue;
        const size_t n = static_cast<size_t>(form_positions(f->picture));
        size_t length = std::strlen(f->buffer);
        while (length < n)
            f->buffer[length++] = ' ';
        f->buffer[n] = '\0';
    }
    form_show_fields(window);
}

void form_show_fields(Window* window)
{
    if (!window)
        return;
    for (const FormField* f = window->first_field; f; f = f->next)
        form_show_field(*f, window);
}

void form_show_field(const FormField& field, Window* window)
{
    if (!window || field.x >= window->width - 2 || field.y >= window->height - 2)
        return;
    const char* buffer = field.buffer ? field.buffer : "";
    const size_t length = std::strlen(buffer);
    // A masked field shows its text as asterisks; the blanks after it stay blanks.
    size_t text_end = length;
    while (text_end > 0 && buffer[text_end - 1] == ' ')
        --text_end;
    // Drawn into the given window even when a message box lies on top of the stack.
    ScreenLock lock;
    const int col = window->x + 1 + field.x, row = window->y + 1 + field.y;
    const int room = window->width - 2 - field.x;
    const uint8_t attr = static_cast<uint8_t>(window->colors[slot_text]);
    size_t i = 0;
    int n = 0;
    for (const char* p = field.picture; *p && n < room; ++p, ++n) {
        char c = *p;
        if (c == '_') {
            c = i < length ? buffer[i] : ' ';
            if (field.masked && i < text_end)
                c = '*';
            ++i;
        }
        screen_put(col + n, row, Cell{static_cast<uint8_t>(c), attr});
    }
    screen_set_cursor(col, row);
}

namespace {

bool editable(const FormField& f)
{
    return !f.display_only && f.buffer && form_positions(f.picture) > 0;
}

} // namespace

int form_run(Window* window, FormField* start)
{
    if (!window)
        return key_esc;
    const uint16_t saved_help_key = ui_state.help_key;
    form_show_fields(window);
    bool any_editable = false;
    for (const FormField* f = window->first_field; f; f = f->next)
        any_editable = any_editable || editable(*f);
    // A form with nothing to edit would pass its fields round for ever; it waits for a key.
    if (!any_editable) {
        const int key = mouse_wait(0, window);
        return key == key_enter ? key_f10 : key;
    }

    FormField* f = start ? start : window->first_field;
    int result = key_esc;
    for (bool running = true; running;) {
        help_set_topic(f->help_x, f->help_y, f->help_key);
        ui_state.help_key = f->f1_callback ? 0 : saved_help_key;
        int key = key_right;
        if (editable(*f)) {
            for (;;) {
                window->colors[slot_text] = window->colors[slot_highlight];
                form_show_field(*f, window);
                key = form_edit_field(saved_help_key, &f, window);
                if (key != key_esc && f->validate && f->validate(f->buffer)) {
                    status_wait();
                    continue;
                }
                break;
            }
            window->colors[slot_text] = window->text_attr;
            form_show_field(*f, window);
        }
        switch (key) {
        case '\t':
        case key_enter:
        case key_right:
        case key_down:
            if (f->next) {
                f = f->next;
            } else if (key == key_enter) {
                result = key_f10;
                running = false;
            } else {
                f = window->first_field;
            }
            break;
        case key_shift_tab:
        case key_up:
        case key_left:
            f = f->prev ? f->prev : window->last_field;
            break;
        case key_f1:
            if (f->f1_callback) {
                f->f1_callback(f->buffer);
                form_show_field(*f, window);
            }
            break;
        default:
            result = key;
            running = false;
            break;
        }
    }
    ui_state.help_key = saved_help_key;
    return result;
}

int form_run_to_end(Window* window)
{
    return form_run_until(window, [] { return FormCheck::accept; });
}

int form_run_until(Window* window, const std::function<FormCheckResult()>& check)
{
    FormField* start = nullptr;
    for (;;) {
        const int key = form_run(window, start);
        start = nullptr;
        if (key == key_esc)
            return key_esc;
        if (key != key_f10)
            continue;
        const FormCheckResult result = check();
        switch (result.check) {
        case FormCheck::accept: return key_f10;
        case FormCheck::leave: return key_esc;
        case FormCheck::again: start = result.mend; break;
        }
    }
}

namespace {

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
    const int x = col - (w.x + 1), y = row - (w.y + 1);
    for (FormField* f = w.first_field; f; f = f->next) {
        const int length = static_cast<int>(std::strlen(f->picture));
        if (y != f->y || x < f->x || x >= f->x + length)
            continue;
        const std::vector<int> columns = input_columns(f->picture);
        if (columns.empty())
            return nullptr;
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
    auto redraw = [&] {
        form_show_field(*f, window);
        place_cursor();
    };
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
                    if (target->display_only || !target->buffer || (f->validate && f->validate(f->buffer)))
                        return 0;
                    window->colors[slot_text] = window->text_attr;
                    form_show_field(*f, window);
                    f = target;
                    *current = f;
                    help_set_topic(f->help_x, f->help_y, f->help_key);
                    ui_state.help_key = f->f1_callback ? 0 : saved_help_key;
                    columns = input_columns(f->picture);
                    n = static_cast<int>(columns.size());
                    pad(f, n);
                    window->colors[slot_text] = window->colors[slot_highlight];
                }
                pos = position;
                redraw();
                if (is_check_box(*f))
                    return f->buffer[0] == check_on ? '-' : 'X';
                return 0;
            }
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
                pos = n - 1;
                return finish(key_right);
            }
            place_cursor();
            continue;
        case key_ctrl_left:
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
            if (f->type != 'A' && f->type != 'a' && (key < '0' || key > '9')) {
                error_box("Numbers only");
                continue;
            }
            if (form_insert)
                std::memmove(buf + pos + 1, buf + pos, static_cast<size_t>(n - pos - 1));
            buf[pos] = static_cast<char>(key);
        }
        if (++pos >= n) {
            pos = n - 1;
            return finish(key_right);
        }
        redraw();
    }
}

void form_free(Window* window)
{
    if (!window)
        return;
    for (FormField* f = window->first_field; f;) {
        FormField* next = f->next;
        delete f;
        f = next;
    }
    window->first_field = nullptr;
    window->last_field = nullptr;
}

void form_trim_fields(Window* window)
{
    if (!window)
        return;
    for (FormField* f = window->first_field; f; f = f->next) {
        if (!f->buffer)
            continue;
        size_t n = std::strlen(f->buffer);
        while (n > 0 && (f->buffer[n - 1] == ' ' || f->buffer[n - 1] == '\t'))
            --n;
        f->buffer[n] = '\0';
    }
}

int form_positions(const char* picture)
{
    int n = 0;
    for (const char* p = picture; p && *p; ++p)
        n += *p == '_';
    return n;
}

int check_1_255(char* buffer)
{
    const long value = std::strtol(buffer ? buffer : "", nullptr, 10);
    if (value >= 1 && value <= 255)
        return 0;
    error_box(" 1-255! ");
    return 1;
}

int check_0_255(char* buffer)
{
    const long value = std::strtol(buffer ? buffer : "", nullptr, 10);
    if (value >= 0 && value <= 255)
        return 0;
    error_box(" 0 to 255! ");
    return 1;
}

int check_msg_number(char* buffer)
{
    const unsigned count = ui_state.message_count ? *ui_state.message_count : 0;
    const long value = std::strtol(buffer ? buffer : "", nullptr, 10);
    if (value >= 1 && value <= static_cast<long>(count))
        return 0;
    char text[64];
    std::snprintf(text, sizeof text, " Try keeping it between 1 and %u ", count);
    error_box(text);
    return 1;
}

int check_yes_no(char* buffer)
{
    if (buffer && (buffer[0] == 'Y' || buffer[0] == 'N'))
        return 0;
    error_box(" Y or N! ");
    return 1;
}

int check_not_blank(char* buffer)
{
    // An empty buffer is as blank as one that starts with a blank.
    if (buffer && buffer[0] != ' ' && buffer[0] != '\0')
        return 0;
    error_box("Don't blank this field.");
    return 1;
}
