#pragma once
// Forms: fixed-width fields attached to a window, each shown through a picture of
// underscores and edited in place with a small line editor. form_run returns the key that
// ended the form; the caller decides what it means (196 = F10 or Enter on the last field,
// accept; 27 = ESC, cancel).
//
//   win_open ... win_show;  form_label (captions);  form_add_field (+ form_set_help and
//   the callbacks) per field;  form_pad_fields;  form_run;  form_trim_fields;  form_free;
//   win_close.
#include <atomic>
#include <cstdint>
#include <functional>

struct Window;

struct FormField {
    const char* picture = "";   // one character per cell; '_' marks an input position
    uint16_t display_only = 0;  // shown, but skipped when moving through the form
    char* buffer = nullptr;     // the caller's text: one character per input position + NUL
    uint16_t type = 'a';        // 'A' upper case, 'a' as typed, 'N' digits, 'O' or 'o' check box
    uint16_t y = 0, x = 0;      // picture position inside the window interior
    void (*f1_callback)(char* buffer) = nullptr;  // F1 in this field; help is off meanwhile
    const char* help_key = "";  // 10-character help key (not copied)
    uint16_t help_x = 0, help_y = 0;
    int (*validate)(char* buffer) = nullptr;  // 0 accepts; shows its own message and refuses
    FormField* next = nullptr;
    FormField* prev = nullptr;
    bool masked = false;        // the text is shown as asterisks
};

// Check box buffers hold one of these: 7 shows as a bullet (checked), 9 as a circle.
inline constexpr char check_on = 7;
inline constexpr char check_off = 9;

// Insert mode of the field editor, shared by every form (the text editor keeps its own).
extern bool form_insert;
// True while the user-interface thread edits a form field; background workers that show a
// result box wait until it is false.
extern std::atomic<bool> form_editing;

// Appends a field to the window's form (null when memory is short). The picture and the
// buffer must live until form_free.
FormField* form_add_field(int x, int y, int type, char* buffer, const char* picture, Window* window);
// The help key of the field and the position of its help window.
void form_set_help(int x, int y, const char* help_key, FormField* field);
// A caption: win_goto (x, y) and win_puts (text) in the window, which must be current.
void form_label(int x, int y, Window* window, const char* text);
// Pads every buffer with blanks to its number of input positions (longer text is cut),
// then shows all fields.
void form_pad_fields(Window* window);
// Shows every field, or one field, in the window's text attribute.
void form_show_fields(Window* window);
void form_show_field(const FormField& field, Window* window);
// Runs the form and returns its exit key: 27, 196, 10, 132, 188 .. 195, 201, 209,
// 232 .. 241, 245, 246 or 247. The cursor starts in the first field, or in start.
int form_run(Window* window, FormField* start = nullptr);
// Runs the form again and again until it ends with F10 (accepted) or ESC (left); returns
// that key. The other exit keys only move between the fields.
int form_run_to_end(Window* window);
// What a dialog's check makes of its fields when the form ends with F10.
enum class FormCheck {
    again,   // refused (the check has shown why): the form runs again
    accept,  // taken
    leave,   // the dialog ends without taking them
};
// A check's answer: with again, the field the cursor goes to (null: the first one).
struct FormCheckResult {
    FormCheck check;
    FormField* mend = nullptr;
    FormCheckResult(FormCheck answer, FormField* field = nullptr) : check(answer), mend(field) {}
};
// form_run_to_end with a check step: F10 runs check, and the form goes on until check takes
// the fields or ESC leaves. Returns key_f10 when check accepted, key_esc when left.
int form_run_until(Window* window, const std::function<FormCheckResult()>& check);
// Edits the current field until an exit key; a click may make another field current.
int form_edit_field(uint16_t saved_help_key, FormField** current, Window* window);
// Frees the fields of the window's form (the buffers stay with the caller).
void form_free(Window* window);
// Removes trailing blanks and tabs from every buffer of the form.
void form_trim_fields(Window* window);
// The number of input positions of a picture.
int form_positions(const char* picture);

// Validators: 0 accepts; a refusal shows its message with error_box.
int check_1_255(char* buffer);
int check_0_255(char* buffer);
int check_msg_number(char* buffer);
int check_yes_no(char* buffer);
int check_not_blank(char* buffer);
