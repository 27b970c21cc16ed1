/*
 * Loads a menu from its text file, shows it in a window and follows chained entries until one
 * gives a code below 1000 or nothing is chosen. CustomMenu drives load and choose over a single
 * LoadedMenu that outlives the call, so the next call can show the same menu with the last choice
 * preselected.
 */
#include "maint/custom_menu.h"

#include "core/text_clean.h"
#include "core/text_line_reader.h"
#include "platform/file.h"
#include "ui/lists.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr size_t line_max = 131;
constexpr size_t entries_max = 48;
// Codes from here up name another menu: 1002 stands for menu number 2.
constexpr int chain_base = 1000;

struct MenuEntry {
    std::string label;
    int code = 0;
};

// The menu loaded last, kept between calls.
struct LoadedMenu {
    bool loaded = false;
    std::string source;  // message path and base name it belongs to
    std::string title;  // the window title
    std::vector<MenuEntry> entries;
    int width = 0;      // window width
    int number = 0;     // current menu number
    int last_chosen = 1;
};

LoadedMenu& menu()
{
    // Allocated once and never destroyed, so it stays usable while the program exits.
    static LoadedMenu& m = *new LoadedMenu();
    return m;
}

// Leaves source, number and last_chosen alone: load unloads first and then still needs number to
// name the file.
void unload()
{
    LoadedMenu& m = menu();
    m.loaded = false;
    m.entries.clear();
    m.title.clear();
    m.width = 0;
}

// The 0 serves load as false. Resetting number makes the next call start at menu 0 and not at the
// file that was refused.
int refuse(const char* text)
{
    error_box(text);
    unload();
    menu().number = 0;
    return 0;
}

// Loads the current menu number; false after the error box.
bool load(const std::string& base_name, const std::string& path)
{
    LoadedMenu& m = menu();
    unload();
    File f;
    if (f.open(custom_menu_file(path, base_name, m.number), FileAccess::read, FileShare::deny_none) != 0)
        return refuse(" No menu control file ");
    TextLineReader reader(f);
    std::string line;
    if (!reader.next(line, line_max))
        return refuse(" Bunged-up menu control file ");
    strip_line_end(line);
    // An empty title line adds nothing to the width, so the entries alone then decide it.
    if (line.empty()) {
        m.title = " Custom #" + std::to_string(m.number) + " ";
    } else {
        m.title = " " + line + " ";
        m.width = static_cast<int>(line.size()) + 4;
    }
    try {
        while (m.entries.size() < entries_max && reader.next(line, line_max)) {
            // The last comma splits the line, so a label may hold commas itself: "Save, quit,283"
            // gives the label "Save, quit" and the code 283. Lines without a comma do not count
            // towards entries_max.
            const size_t comma = line.rfind(',');
            if (comma == std::string::npos)
                continue;
            MenuEntry e;
            e.label = line.substr(0, comma);
            // Clamped while still 64 bits wide, since narrowing a huge number could turn it into
            // some other code.
            e.code = static_cast<int>(std::clamp<int64_t>(text_atoi(line.substr(comma + 1)), INT32_MIN, INT32_MAX));
            m.width = std::max(m.width, static_cast<int>(e.label.size()) + 4);
            m.entries.push_back(std::move(e));
        }
    } catch (const std::bad_alloc&) {
        // Unlike refuse, this path keeps number, so the next call tries the same menu again.
        error_box(" Out of memory ");
        unload();
        return false;
    }
    if (m.entries.empty())
        return refuse(" Invalid menu control file ");
    m.loaded = true;
    return true;
}

// Shows the menu and lets the user choose; the entry (1-based) or 0.
int choose(int y, int x)
{
    LoadedMenu& m = menu();
    // Entries beyond the rows that fit are neither shown nor selectable; a 25-row screen has room
    // for 21.
    const int shown = std::min<int>(static_cast<int>(m.entries.size()), std::max(1, ui_state.rows - 4));
    Window* w = win_open(x, y, shown + 2, std::min<int>(m.width, ui_state.cols));
    if (!w)
        return 0;
    win_set_frame(5);
    win_set_colors(slot_all, 0, 7, 0);
    win_set_colors(slot_highlight, 7, 0, 0);
    win_set_title(m.title.c_str());
    win_show();
    for (int i = 0; i < shown; ++i) {
        win_goto(0, i);
        win_puts((" " + m.entries[static_cast<size_t>(i)].label).c_str());
    }
    const int r = list_select(std::clamp(m.last_chosen, 1, shown), nullptr);
    win_close();
    return r >= 1 && r <= shown ? r : 0;
}

}  // namespace

int CustomMenu(int y, int x, const std::string& base_name, const std::string& path)
{
    LoadedMenu& m = menu();
    // Menus of another message path (or name) start over at their first menu.
    const std::string source = path + '\n' + base_name;
    if (m.source != source) {
        unload();
        m.source = source;
        m.number = 0;
        m.last_chosen = 1;
    }
    for (;;) {
        if (!m.loaded && !load(base_name, path))
            return 0;
        const int chosen = choose(y, x);
        if (chosen == 0)
            return 0;
        m.last_chosen = chosen;
        const int code = m.entries[static_cast<size_t>(chosen - 1)].code;
        // An entry with code 0 is returned like the others, and the caller cannot tell it from a
        // cancelled menu.
        if (code < chain_base)
            return code;
        // Unloading makes the next pass load the new number. If that load is refused, number goes
        // back to 0 and the call returns 0.
        unload();
        m.number = code - chain_base;
        m.last_chosen = 1;
    }
}
