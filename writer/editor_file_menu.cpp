/*
 * Runs the editor's file functions, either chosen from a menu or called directly by number. The
 * read and write calls take no file name: they use the global editor_file_name. Loading and
 * renaming therefore change that name, while block operations on another file swap it in for one
 * call and put the old name back.
 */
#include "writer/editor_state.h"

#include "platform/clock.h"
#include "platform/file_info.h"
#include "ui/help.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/prompts.h"
#include "ui/window.h"
#include "writer/internal_editor.h"

#include <cctype>
#include <string>

namespace {

// File names are taken as typed: names on Linux keep their letter case.
std::string ask_file_name(const char* prompt, const std::string& initial)
{
    std::string name = ask_line(78, 'a', initial.c_str(), prompt);
    if (name.size() > editor_file_name_max)
        name.resize(editor_file_name_max);
    return name;
}

int answer(const char* question)
{
    // Upper case lets callers test a single letter; where Enter means yes they test for '\r' as
    // well.
    return std::toupper(ask_yes_no(question));
}

void save()
{
    editor_write_file(false, false);
}

void load()
{
    status_box_titled(" WARNING ", " Any changes will be lost! ");
    clock_sleep_ms(750);
    status_close();
    const std::string name = ask_file_name("File to load:", editor_file_name);
    if (name.empty())
        return;
    // A file that cannot be opened leaves the text and its name as they were.
    const std::string old = editor_file_name;
    // The name has to change before the read, since editor_read_file takes it from the global.
    editor_file_name = name;
    if (!editor_read_file(0, false))
        editor_file_name = old;
    show_file_name();
}

void change_name()
{
    const std::string name = ask_file_name("New Filename:", editor_file_name);
    if (name.empty())
        return;
    editor_file_name = name;
    win_draw_frame();
    show_file_name();
    // Redrawing the frame may wipe the line number; -1 matches no row, so next_key shows it again.
    editor().last_number_row = -1;
}

// Runs an operation on another file: editor_file_name names it only meanwhile.
template <class F>
void with_file(const std::string& name, F operation)
{
    // A copy of the old name is needed because the global is overwritten on the next line.
    const std::string old = editor_file_name;
    editor_file_name = name;
    operation();
    editor_file_name = old;
}

void read_block(int cursor_line)
{
    const std::string name = ask_file_name("File to insert:", "");
    if (!name.empty())
        with_file(name, [&] { editor_read_file(cursor_line, true); });
}

void write_block()
{
    const std::string name = ask_file_name("File to write:", "");
    if (name.empty())
        return;
    bool append = false;
    if (file_info(name).exists) {
        // Y or Enter overwrites. Any other answer leads to the append question, and declining that
        // too leaves the file untouched.
        int a = answer(" File exists.  Overwrite? (Y/n) ");
        if (a != 'Y' && a != '\r') {
            a = answer(" Append to existing\n File? (Y/n) ");
            if (a != 'Y' && a != '\r')
                return;
            append = true;
        }
    }
    with_file(name, [&] { editor_write_file(true, append); });
}

// Returns the chosen line counted from 1, the same numbers the direct keys pass to
// editor_file_menu. 0, when no window could be opened, matches no function there.
int pick()
{
    static const char* const lines[] = {" Save         (aS)", " Load         (aL)", " Change Name  (aC)",
                                        " Read Block   (aR)", " Write Block  (aW)"};
    if (!win_open(9, 3, 7, 21))
        return 0;
    win_set_colors(slot_all, 4, 6, 8);
    win_set_colors(slot_highlight, 6, 0, 0);
    win_set_frame(5);
    win_set_title(" File Funcs ");
    help_set_topic(0, 0, "filehelp  ");
    win_show();
    for (int i = 0; i < 5; ++i) {
        win_goto(0, i);
        win_puts(lines[i]);
    }
    const int chosen = list_select(1, "SLCRWM");
    win_close();
    return chosen;
}

} // namespace

void editor_file_menu(int cursor_line, int function)
{
    if (function == 0)
        function = pick();
    switch (function) {
    case 1: save(); break;
    case 2: load(); break;
    case 3: change_name(); break;
    case 4: read_block(cursor_line); break;
    case 5: write_block(); break;
    default: break;
    }
    // Restored for every function, since the menu may have switched the help topic.
    help_set_topic(0, 0, "edithelp  ");
}
