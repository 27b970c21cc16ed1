/*
 * Shows how much disk space each message area takes. header_files finds the areas by the names of
 * their header files, and show_area prints the sizes for one area and returns their sum.
 * info_area_analysis runs through the list in a window of its own, stops for a question after each
 * screenful and ends with the total.
 */
#include "reader/info_screen.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/globals.h"
#include "platform/directory.h"
#include "platform/file_info.h"
#include "reader/twit_list.h"
#include "ui/help.h"
#include "ui/key_codes.h"
#include "ui/key_get.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The header files of the directory, "KDATA." and three hexadecimal digits in any letter
// case, with their area numbers, in area order.
std::vector<std::pair<uint16_t, std::string>> header_files(const std::string& dir)
{
    std::vector<std::pair<uint16_t, std::string>> found;
    for (const std::string& name : directory_list(dir.empty() ? "." : dir)) {
        // Six characters for "KDATA." and three digits make nine. The length is checked first, so
        // the positions 6 to 8 exist.
        if (name.size() != 9 || !std::isxdigit(static_cast<unsigned char>(name[6])) ||
            !std::isxdigit(static_cast<unsigned char>(name[7])) || !std::isxdigit(static_cast<unsigned char>(name[8])))
            continue;
        std::string upper = name.substr(0, 6);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper != "KDATA.")
            continue;
        // dir and name are joined as they are, so dir must be empty or end with its separator.
        const FileInfo info = file_info(dir + name);
        if (!info.exists || info.is_dir)
            continue;
        // The digits were checked above, so stoul cannot fail: "01f" gives area 31. The name is
        // kept in the letter case found on disk.
        found.emplace_back(static_cast<uint16_t>(std::stoul(name.substr(6), nullptr, 16)), name);
    }
    // Pairs sort by area number first and by name only when two numbers are equal.
    std::sort(found.begin(), found.end());
    return found;
}

std::string area_file(const char* stem, uint16_t area)
{
    // Area 31 with the stem KTEXT gives "KTEXT.01f", with the digits in lower case.
    char name[32];
    std::snprintf(name, sizeof name, "%s.%03x", stem, area);
    return msg_path + name;
}

// One area's five lines; returns the sum of the sizes of its files that exist.
unsigned long show_area(uint16_t area, const std::string& name)
{
    const unsigned long kdata = static_cast<unsigned long>(file_info(msg_path + name).size);
    // The message count is worked out from the file size: 1900 bytes show as 10 messages, and a
    // remainder is dropped.
    win_typef("Area #%04u: %s: %lu bytes (%lu msgs)", area, name.c_str(), kdata, kdata / 190);
    if (const AreaRecord* record = area_record_find(area))
        win_typef(" [%s]", record->name.c_str());
    else
        win_type(" [Not in MSGAREAS file]");
    unsigned long total = kdata;

    const FileInfo ktext = file_info(area_file("KTEXT", area));
    if (ktext.exists)
        win_typef("\n            KTEXT.%03x: %lu bytes\n", area, static_cast<unsigned long>(ktext.size));
    else
        win_type("\n            Missing KTEXT\n");
    // A missing file adds nothing to the sum.
    total += ktext.exists ? static_cast<unsigned long>(ktext.size) : 0;

    const FileInfo dupes = file_info(area_file("KDUPES", area));
    if (dupes.exists)
        win_typef("           KDUPES.%03x: %lu bytes\n", area, static_cast<unsigned long>(dupes.size));
    else
        win_type("          Missing KDUPES\n");
    total += dupes.exists ? static_cast<unsigned long>(dupes.size) : 0;

    const FileInfo twits = file_info(twit_file_name(area));
    if (twits.exists)
        win_typef("         ASSHOLES.%03x: %lu bytes\n", area, static_cast<unsigned long>(twits.size));
    else
        win_type("           No assholes\n");
    total += twits.exists ? static_cast<unsigned long>(twits.size) : 0;

    win_typef("Total size area #%04u: %lu bytes", area, total);
    return total;
}

}  // namespace

void info_area_analysis()
{
    Window* w = win_open(1, 0, ui_state.rows - 2, ui_state.cols - 2);
    if (!w)
        return;
    help_set_topic(0, 0, "infof3    ");
    win_set_frame(3);
    win_set_colors(slot_frame, 7, 0, 0);
    win_set_title(" Msg Area Analysis ");
    win_show();

    const auto files = header_files(msg_path);
    if (files.empty()) {
        status_box("No message areas");
        status_wait();
        win_close_window(w);
        return;
    }
    // An area takes five lines, so 25 rows hold (25 - 3) / 5 = 4 areas between questions. A very
    // low screen still gets one.
    const unsigned per_page = std::max(1, (ui_state.rows - 3) / 5);
    unsigned listed = 0, since_question = 0;
    unsigned long total = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        total += show_area(files[i].first, files[i].second);
        ++listed;
        // Leaves before the question, which would have nothing more to offer after the last area.
        if (i + 1 == files.size())
            break;
        if (++since_question >= per_page) {
            since_question = 0;
            status_box(" More? (Y-n) ");
            const int key = key_get();
            status_close();
            // Only Esc and N stop the list; any other key goes on.
            if (key == key_esc || key == 'N' || key == 'n')
                break;
        }
        // show_area ends without a line end, so the next area needs one before it.
        win_type("\n");
    }
    char summary[96];
    // Both numbers cover the areas shown so far, so a list stopped early gives a partial total.
    std::snprintf(summary, sizeof summary, "Listed %u message areas occupying %lu bytes", listed, total);
    status_box(summary);
    status_wait_any();
    win_close_window(w);
}
