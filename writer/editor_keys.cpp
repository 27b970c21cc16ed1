#include "writer/internal_editor.h"

#include "core/config.h"
#include "platform/input.h"
#include "reader/message_display.h"
#include "reader/reader_state.h"
#include "ui/help.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/prompts.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "writer/editor_state.h"
#include "writer/header_editor.h"
#include "writer/tear_origin.h"

#include <cctype>
#include <cstring>

namespace {

int answer(const char* question)
{
    return std::toupper(ask_yes_no(question));
}

void toggle_origin()
{
    config.use_default_origin = !config.use_default_origin;
    if (config.use_default_origin) {
        default_origin_dialog();
    } else {
        status_box(" Looking up Origin line in ORIGINS.BBS ");
        status_wait();
    }
}

void toggle_wrap_at_save()
{
    no_wrap_at_save = !no_wrap_at_save;
    status_box(no_wrap_at_save ? " Wrap at save off " : " Wrap at save on ");
    status_wait();
}

// Leaving with saving writes the text first (an empty one is not written); when that
// fails the user stays in the editor with the text as it was.
void leave(bool save)
{
    Editor& e = editor();
    if (save) {
        // The stored end of text may be out of date after editing, and it decides here whether
        // there is anything to write.
        recompute_hwm();
        if (e.hwm > 0 && !editor_write_file(false, false))
            return;
    }
    e.exit = true;
    e.aborted = !save;
}

// The next key: pending blanks, then the stuffed keys, then the keyboard. Returns -1 when
// an auto-quote step took the pass instead.
int next_key()
{
    Editor& e = editor();
    // Blanks queued by a tab come before everything else, so they land before any key that
    // follows.
    if (e.pending_blanks > 0) {
        --e.pending_blanks;
        return ' ';
    }
    auto& stuffed = key_stuff();
    if (!stuffed.empty()) {
        const int key = stuffed.front();
        stuffed.erase(stuffed.begin());
        return key;
    }
    // Automatic quoting gives way to stuffed keys and runs one step per pass, before the keyboard
    // is asked.
    if (e.auto_quote) {
        auto_quote_step();
        e.col = 0;
        return -1;
    }
    // The line number is redrawn only when the cursor's row has changed. Setting last_number_row
    // to -1 elsewhere forces a redraw, as no row has that number.
    if (e.row != e.last_number_row) {
        e.last_number_row = e.row;
        show_line_number();
    }
    if (input_exhausted()) {
        // No key can ever come (the terminal has gone): the text is kept in its file
        // rather than asked about for ever.
        recompute_hwm();
        if (e.hwm > 0)
            editor_write_file(false, false);
        e.exit = true;
        return -1;
    }
    return key_get();
}

void run_key(int key)
{
    Editor& e = editor();
    const bool msgtmp = is_msgtmp(editor_file_name);
    // Tested first, so a stuffed byte such as 13 is typed as a character and not taken for Enter.
    // The low 8 bits hold the character.
    if (key & stuffed_literal) {
        type_char(key & 0xFF);
        return;
    }
    if (key >= 32 && key <= 126) {
        type_char(key);
        return;
    }
    switch (key) {
    case key_enter: edit_enter(); break;
    case key_tab: edit_tab(); break;
    case key_shift_tab: edit_shift_tab(); break;
    case key_backspace: edit_backspace(); break;
    case key_delete: edit_delete(); break;
    case key_left: move_left(); break;
    case key_right: move_right(); break;
    case key_up: move_up(); break;
    case key_down: move_down(); break;
    case key_home: move_home(); break;
    case key_end: move_end(); break;
    case key_pgup: page_up(); break;
    case key_pgdn: page_down(); break;
    case key_ctrl_home: text_start(); break;
    case key_ctrl_end: text_end(); break;
    case key_ctrl_pgup: blank_line_up(); break;
    case key_ctrl_pgdn: blank_line_down(); break;
    case key_ctrl_left: word_left(); break;
    case key_ctrl_right: word_right(); break;
    case key_ctrl_t: window_top(); break;
    case key_ctrl_b: window_bottom(); break;
    case key_insert:
        e.insert = !e.insert;
        cursor_set_insert(e.insert);
        break;
    case key_ctrl_d: delete_word(); break;
    case key_ctrl_y: kill_line(); break;
    case key_alt_y: blank_to_end(); break;
    case key_alt_d: replay_kill(); break;
    case key_f3: erase_text(); break;
    case key_f4:
    case key_alt_b:
        reflow_paragraph(0, e.cur_line());
        break;
    case key_ctrl_q: quote_paragraph(); break;
    case key_ctrl_u: unquote_paragraph(); break;
    case key_alt_q: set_quote_prefix(); break;
    case key_ctrl_r: rot13_lines(); break;
    case key_f5: mark_first(); break;
    case key_f6: mark_last(); break;
    case key_f10:
    case key_alt_u:
        unmark();
        break;
    case key_f7: copy_block(true); break;
    case key_f8: copy_block(false); break;
    case key_f9: delete_block(); break;
    case key_ctrl_l: find_text(); break;
    case key_ctrl_f: e.search.clear(); break;
    // Function 0 opens the menu; the direct keys below pass 1 to 5 and skip it.
    case key_alt_f: editor_file_menu(e.cur_line(), 0); break;
    case key_alt_s: editor_file_menu(e.cur_line(), 1); break;
    case key_alt_l: editor_file_menu(e.cur_line(), 2); break;
    case key_alt_c: editor_file_menu(e.cur_line(), 3); break;
    case key_alt_r: editor_file_menu(e.cur_line(), 4); break;
    case key_alt_w: editor_file_menu(e.cur_line(), 5); break;
    case key_alt_m: macro_key(); break;
    case key_alt_p: literal_key(); break;
    case key_ctrl_e:
        // The header, origin and wrap keys concern a message, so they do nothing while another
        // file is being edited.
        if (msgtmp) {
            header_editor(header_new);
            draw_header(false);
        }
        break;
    case key_ctrl_o:
        if (msgtmp)
            toggle_origin();
        break;
    case key_ctrl_w:
        if (msgtmp)
            toggle_wrap_at_save();
        break;
    case key_f2: leave(true); break;
    case key_alt_x: {
        const int a = answer(" Exit Mini Text Editor.  Save file? (Y/n)");
        // Y or Enter saves and N discards; with any other answer the user stays in the editor.
        if (a == 'Y' || a == key_enter)
            leave(true);
        else if (a == 'N')
            leave(false);
        break;
    }
    case key_esc:
    case key_f12: {
        const int a = answer(" Abort entry of this file? (Y/n)");
        if (a == 'Y' || a == key_enter)
            leave(false);
        break;
    }
    case key_ctrl_a:
    // Leaves without saving and without asking, unlike Esc above.
    case key_alt_equals:
        leave(false);
        break;
    default: break;
    }
}

} // namespace

void macro_key()
{
    help_set_topic(0, 0, "macrohelp ");
    status_box(" Press macro key: ");
    const int key = key_get();
    help_set_topic(0, 0, "edithelp  ");
    status_close();
    // A result of 0 means no macro belongs to the key. Esc is the way out of the prompt, so it
    // brings no error.
    if (play_macro(key) == 0 && key != key_esc) {
        error_box(" Undefined macro key ");
        status_wait_any();
    }
}

void literal_key()
{
    status_box(" Press literal key: ");
    help_set_topic(0, 0, "lithelp   ");
    const int key = key_get();
    help_set_topic(0, 0, "edithelp  ");
    status_close();
    // A key whose low byte is 0 has no character to insert and is ignored.
    if ((key & 0xFF) != 0)
        type_char(key & 0xFF);
}

// Edits text in the caller's buffer, seen as rows of w cells without line ends. Returns the extent
// of the text, or 0 when the user aborted. The file named by editor_file_name is read in at the
// start, so that name must be set before the call.
size_t edit_text(size_t size, char* buffer, Window* window)
{
    Editor& e = editor();
    e.search.clear();
    e.pending_blanks = 0;
    e.exit = false;
    e.quote_prefix = default_quote_prefix();
    e.aborted = false;
    e.auto_quote = false;
    e.window = window;
    // The frame takes one row or column on each side, so a window 80 wide leaves 78 cells to a
    // line.
    e.r = window->height - 2;
    e.w = window->width - 2;
    e.cells = buffer;
    // Only whole lines count: 800 bytes at 78 cells give 10 lines, and the last 20 bytes hold no
    // text.
    e.n = static_cast<int>(size / e.w);
    e.top = 0;
    e.block_first = e.block_last = 0;
    e.insert = true;
    e.show_matches = false;
    e.last_number_row = -1;
    cursor_set_insert(true);
    cursor_show();
    show_file_name();
    e.row = e.col = 0;
    std::memset(e.cells, ' ', e.total());
    // The closing zero lies just past the last cell, so the buffer needs room for total() + 1
    // bytes.
    e.cells[e.total()] = 0;
    e.hwm = 0;
    // Has to come after the cells are blanked and the sizes set, or the loaded text would be
    // wiped.
    editor_read_file(0, false);
    // Starts as one line of blanks, so replaying before anything was killed has a defined content.
    e.kill.assign(e.w, ' ');
    while (!e.exit) {
        place_cursor();
        const int key = next_key();
        // No key this time: a quoting step ran or the input has ended. Going round again tests
        // exit before anything else.
        if (key < 0)
            continue;
        // A status box left by the previous key stays up until the next key arrives; the same
        // holds for the search matches cleared below.
        status_close();
        if (e.show_matches) {
            e.show_matches = false;
            draw_window();
        }
        run_key(key);
    }
    e.insert = true;
    // Abandoned text is reported as length 0, though its cells are still in the buffer.
    if (e.aborted)
        return 0;
    recompute_hwm();
    return e.hwm;
}
