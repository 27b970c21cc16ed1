// Fuzz entries for the program's own text and record files: the configuration file, both
// area files, the last-read file, the twit and subtopic lists, the FLSEARCH list, the help
// file and the custom menus.
#include "support/fuzz_entries.h"
#include "support/fuzz_scratch.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/config_load.h"
#include "core/globals.h"
#include "core/lmr.h"
#include "maint/custom_menu.h"
#include "platform/codepage.h"
#include "platform/headless.h"
#include "reader/file_area_lookup.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"
#include "ui/help.h"
#include "ui/help_state.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/ui_state.h"
#include "ui/window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The bytes as a file of the scratch directory, with the globals at their defaults and
// msg_path pointing there.
std::string board_with_file(const char* tag, const char* file, const uint8_t* data, size_t size)
{
    static std::string dir;
    static std::string dir_tag;
    if (dir_tag != tag) {
        dir = fuzz_scratch_dir(tag);
        dir_tag = tag;
    }
    fuzz_clear_dir(dir);
    fuzz_reset_globals();
    msg_path = dir;
    fuzz_write_file(dir + file, data, size);
    return dir;
}

bool within(const std::optional<std::string>& text, size_t limit)
{
    return !text || text->size() <= limit;
}

// The records of the area table as the loaders promise them.
bool area_table_sound(const uint8_t* data, size_t size, size_t max_length)
{
    // A line longer than the reader's limit comes in pieces, each of them a line.
    const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n')) +
                         static_cast<size_t>(std::count(data, data + size, '\r')) + 1 + size / max_length;
    if (area_table.size() > lines)
        return false;
    uint16_t highest = 0;
    for (const AreaRecord& r : area_table) {
        if (r.name_crc != name_crc16(r.name) || r.address_index > config.addresses.size() ||
            r.alias_index > config.aliases.size())
            return false;
        highest = std::max(highest, r.number);
        area_attr_letters(r);
    }
    return highest == max_area_number;
}

bool fuzz_area_file(const char* file, bool bb2, const uint8_t* data, size_t size)
{
    board_with_file(bb2 ? "bb2" : "krn", file, data, size);
    config.msgareas_file = file;
    NodeAddress own;
    own.zone = 2;
    own.net = 250;
    own.node = 1;
    config.addresses = {own};
    config.aliases = {"Fuzz Alias"};
    const bool found = bb2 ? areas_load_bb2() : areas_load_krn();
    const bool ok = found && area_table_sound(data, size, bb2 ? 511 : 254);
    fuzz_reset_globals();
    return ok;
}

// A headless screen for the entries whose readers show what they read.
struct FuzzScreen {
    FuzzScreen()
    {
        codepage_set(437);
        ui_state = UiState{};
        ui_start_headless(80, 25);
    }
    ~FuzzScreen()
    {
        while (ui_state.top)
            win_close();
        ui_stop();
        ui_state = UiState{};
    }
};

}  // namespace

bool fuzz_config(const uint8_t* data, size_t size)
{
    // An empty file ends the program after its box, as it should; nothing to fuzz there.
    if (size == 0)
        return true;
    const std::string dir = board_with_file("config", "FUZZ.CFG", data, size);
    config_load(dir + "FUZZ.CFG", "");
    bool ok = last_read.size() == size_t{config.total_areas} + 1 && config.compress_threshold >= 1024 &&
              config.lines >= 257 && within(config.fl_search, 79) && within(config.nodelist_dir, 78) &&
              within(config.editor, 98) && within(config.wrap, 98) && within(config.use_root_name, 73) &&
              config.msgareas_file.size() <= 98 && config.export_name.size() <= 65 &&
              config.default_origin.size() <= 58 && config.tear_line.size() <= 31 &&
              config.before_header.size() <= 11 && config.after_text.size() <= 47;
    for (const NodeAddress& a : config.addresses)
        ok = ok && a.domain.size() <= 36;
    for (const std::string& p : config.paths)
        ok = ok && p.size() <= 78;
    for (const std::string& a : config.aliases)
        ok = ok && a.size() <= 35;
    for (const std::string& m : config.maintainers)
        ok = ok && m.size() <= 35;
    fuzz_reset_globals();
    return ok;
}

bool fuzz_areas_krn(const uint8_t* data, size_t size)
{
    return fuzz_area_file("MSGAREAS.KRN", false, data, size);
}

bool fuzz_areas_bb2(const uint8_t* data, size_t size)
{
    return fuzz_area_file("MSGAREAS.BB2", true, data, size);
}

// The first two bytes pick TOTALAREAS (0: the second-generation file) and the user number;
// the rest is the file.
bool fuzz_lastread(const uint8_t* data, size_t size)
{
    if (size < 2)
        return true;
    const uint16_t total = data[0] % 64;
    const uint16_t user = data[1] % 16;
    board_with_file("lastread", total ? "LASTREAD.BBS" : "LASTREAD.BB2", data + 2, size - 2);
    config.total_areas = total ? total : 512;
    config.areas_bb2 = total == 0;
    config.user_number = user;
    lmr_load();
    // Each pointer is the little-endian pair at its place in the user's record; bytes the
    // file does not hold read as 0.
    bool ok = last_read.size() >= size_t{config.total_areas} + 1;
    const size_t record = size_t{config.total_areas} * 2;
    for (size_t i = 0; ok && i < config.total_areas; ++i) {
        const size_t at = user == 0 ? SIZE_MAX : (user - 1u) * record + 2 * i + 2;
        uint16_t want = 0;
        if (user != 0 && at < size)
            want = data[at];
        if (user != 0 && at + 1 < size)
            want = static_cast<uint16_t>(want | (data[at + 1] << 8));
        ok = last_read[i] == want;
    }
    fuzz_reset_globals();
    return ok;
}

bool fuzz_twit(const uint8_t* data, size_t size)
{
    board_with_file("twit", "assholes.001", data, size);
    twit_load(1);
    // What was read is written and read back unchanged, as long as every line written fits
    // the reader's line (names and subjects from headers are far shorter).
    std::vector<TwitEntry> first;
    bool fits = true;
    for (const TwitEntry& e : twit_list) {
        if (e.text.empty())
            continue;
        first.push_back(e);
        fits = fits && e.text.size() + 8 + std::to_string(e.expiry).size() < 131;
    }
    bool ok = true;
    for (const TwitEntry& e : twit_list)
        ok = ok && e.text.find_first_of("\r\n") == std::string::npos && (e.flags & ~0x3Fu) == 0;
    if (ok && fits) {
        twit_save(1);
        twit_load(1);
        ok = twit_list.size() == first.size();
        for (size_t i = 0; ok && i < first.size(); ++i)
            ok = twit_list[i].text == first[i].text && twit_list[i].flags == first[i].flags &&
                 twit_list[i].expiry == first[i].expiry;
    }
    twit_free();
    fuzz_reset_globals();
    return ok;
}

bool fuzz_subtopic(const uint8_t* data, size_t size)
{
    board_with_file("subtopic", "subtopic.001", data, size);
    subtopic_load(1);
    // An entry read without a text (a line starting with its blank) is not written back.
    std::vector<SubtopicEntry> first;
    bool ok = true;
    for (const SubtopicEntry& e : subtopic_list) {
        ok = ok && e.text.find_first_of(" \r\n") == std::string::npos && e.flags <= 3;
        if (!e.text.empty())
            first.push_back(e);
    }
    if (ok) {
        subtopic_save(1);
        subtopic_load(1);
        ok = subtopic_list.size() == first.size();
        for (size_t i = 0; ok && i < first.size(); ++i)
            ok = subtopic_list[i].text == first[i].text && subtopic_list[i].flags == first[i].flags;
        // The search test of a text naming the first entry agrees with its See flag (a
        // value's blanks at its ends are not part of it, so such an entry is left out).
        const auto inner = [](unsigned char c) { return c > ' ' && c != '_'; };
        if (ok && !first.empty() && inner(first[0].text.front()) && inner(first[0].text.back())) {
            std::string text = "\x01SUB: " + first[0].text + "\r";
            std::replace(text.begin(), text.end(), '_', ' ');
            ok = subtopic_hit(text) == ((first[0].flags & subtopic_see) != 0);
        }
    }
    subtopic_free();
    fuzz_reset_globals();
    return ok;
}

// The first byte picks the area name the lookup looks for from the list's own lines.
bool fuzz_flsearch(const uint8_t* data, size_t size)
{
    if (size < 1)
        return true;
    const std::string dir = board_with_file("flsearch", "FLSEARCH.LST", data + 1, size - 1);
    config.fl_search = dir + "FLSEARCH.LST";
    AreaRecord area;
    area.name = data[0] % 2 ? "FUZZ AREA" : "";
    area_table.push_back(area);
    current_area_rec = &area_table.back();
    assoc_dir.clear();
    const bool found = file_area_lookup();
    const bool ok = found ? !assoc_dir.empty() && assoc_dir.size() <= 79 &&
                                (assoc_dir.back() == '\\' || assoc_dir.back() == '/')
                          : assoc_dir.empty();
    assoc_dir.clear();
    fuzz_reset_globals();
    return ok;
}

bool fuzz_help(const uint8_t* data, size_t size)
{
    const std::string dir = board_with_file("help", "penmark.hlp", data, size);
    HelpState& h = help_state();
    h.file_name.clear();
    help_loader_thread(dir + "penmark.hlp");
    bool ok = h.loaded && h.topic_count >= 0 && h.topic_count <= static_cast<int>(h.topics.size());
    for (int i = 0; ok && i < h.topic_count; ++i) {
        const HelpTopic& t = h.topics[static_cast<size_t>(i)];
        ok = t.offset >= 0 && t.offset <= static_cast<int64_t>(size) && t.width >= 18 && t.width <= 81 &&
             t.height >= 3 && t.key[8] == '\0';
    }
    // Each of the first topics shown on the screen, paged through to its end.
    if (ok && h.topic_count > 0) {
        FuzzScreen screen;
        for (int i = 0; i < std::min(h.topic_count, 4); ++i) {
            h.selected = i;
            h.topic_available = true;
            h.x = data[0] % 80;
            h.y = size > 1 ? data[1] % 25 : 0;
            for (int k = 0; k < 8; ++k)
                headless_push_key(key_enter);
            help_show();
            ok = ok && ui_state.top == nullptr;
        }
    }
    h.loaded = false;
    h.topic_count = 0;
    h.topic_available = false;
    h.file_name.clear();
    ui_state.help_key = 0;
    ui_state.help_callback = nullptr;
    fuzz_reset_globals();
    return ok;
}

// The input as menu 0 and menu 1 of a set, chosen from twice on a headless screen: the
// first byte's two halves give how often the cursor moves down before Enter, so that a
// chain to the other menu is followed.
bool fuzz_custom_menu(const uint8_t* data, size_t size)
{
    if (size < 1)
        return true;
    const std::string dir = board_with_file("menu", "ZUROZIR.000", data + 1, size - 1);
    fuzz_write_file(dir + "ZUROZIR.001", data + 1, size - 1);
    bool ok = true;
    {
        FuzzScreen screen;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < (data[0] >> (round * 4)) % 16; ++i)
                headless_push_key(key_down);
            headless_push_key(key_enter);
            // The second call starts from the menu and entry kept from the first.
            const int code = CustomMenu(2, 2, "ZUROZIR", dir);
            // A box about a bad file stays up until the next key, as every box does.
            status_close();
            ok = ok && code < 1000 && ui_state.top == nullptr;
        }
        // Another name forgets the kept menu: the next input starts over at its menu 0.
        CustomMenu(2, 2, "NOMENU", dir);
    }
    fuzz_reset_globals();
    return ok;
}
