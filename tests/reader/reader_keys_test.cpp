// The reader's key table is the one list of its keys: the help topic and the "/" menus are
// made from it.
#include "reader/command_loop.h"
#include "reader/reader_keys.h"
#include "ui/key_codes.h"
#include "ui/menubar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The lines of one topic of the shipped help file.
std::vector<std::string> help_topic(const std::string& key)
{
    // PM_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time. A
    // file that does not open gives an empty result, which the size check in the caller catches.
    std::ifstream file(PM_SOURCE_DIR "/data/penmark.hlp");
    std::vector<std::string> lines;
    bool in_topic = false;
    for (std::string line; std::getline(file, line);) {
        // getline takes off the newline but leaves the CR of a DOS line end, which would spoil the
        // comparison and add one to the line length.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('<')) {
            // The next '<' line closes the topic, so reading stops there.
            if (in_topic)
                break;
            // Compares just the first key.size() characters after the '<': whatever follows the
            // key on that line is ignored, so a longer topic name beginning with the key would
            // match as well.
            in_topic = line.substr(1, key.size()) == key;
            continue;
        }
        if (in_topic)
            lines.push_back(line);
    }
    return lines;
}

// Builds a help line as the help file must hold it: a blank, the names padded to 18 columns, a
// blank, then the help text from column 20 (counted from 0). Longer names push the text right, and
// the buffer cuts the line at 79 characters. The names must not be null, so the caller passes only
// rows that have a key.
std::string help_line(const ReaderKey& row)
{
    char line[80];
    std::snprintf(line, sizeof line, " %-18s %s", row.names, row.help);
    return line;
}

TEST(ReaderKeys, EveryKeyHasOneRow)
{
    std::set<int> seen;
    // A row holds runs of keys with both ends included; insert reports false for a key that an
    // earlier run has already claimed.
    for (const ReaderKey& row : reader_key_table())
        for (const KeyRun& run : row.keys)
            for (int key = run.first; key <= run.last; ++key) {
                EXPECT_TRUE(seen.insert(key).second) << "key " << key << " in two rows";
                // Compares addresses, not contents: the lookup has to return the very row of the
                // table, not a copy.
                EXPECT_EQ(reader_key_find(key), &row);
            }
    EXPECT_EQ(reader_key_find('x'), nullptr);
}

TEST(ReaderKeys, TheHelpTopicEndsWithALineForEveryKeyOfTheTable)
{
    std::vector<std::string> expected;
    for (const ReaderKey& row : reader_key_table()) {
        // The first run decides for the whole row. Codes above 255 belong to rows without key
        // names, reached through a menu, and such rows get no help line.
        const bool a_key = row.keys[0].first <= 255;
        EXPECT_EQ(row.names != nullptr, a_key) << (row.label ? row.label : row.names);
        if (a_key)
            expected.push_back(help_line(row));
    }
    const std::vector<std::string> topic = help_topic("readkeys");
    // Must stop the test here: with a shorter topic the subtraction below would point before its
    // beginning.
    ASSERT_GE(topic.size(), expected.size());
    // Compares just the end of the topic, so introductory text above the key lines is free to
    // change.
    const std::vector<std::string> tail(topic.end() - static_cast<std::ptrdiff_t>(expected.size()), topic.end());
    std::string want;
    for (const std::string& line : expected)
        want += line + "\n";
    std::string have;
    for (const std::string& line : tail)
        have += line + "\n";
    EXPECT_EQ(have, want) << "the key lines of the help topic <readkeys in data/penmark.hlp";
    // The width limit holds for the whole topic, introduction included.
    for (const std::string& line : topic)
        EXPECT_LE(line.size(), 78u) << line;
}

// The menus as the bar shows them: the labels and codes of each.
std::vector<std::pair<std::string, int>> menu_items(int menu)
{
    const Menu& m = reader_menus()[menu];
    std::vector<std::pair<std::string, int>> items;
    // The labels end at a null pointer, and codes runs parallel to them by index.
    for (int i = 0; m.items[i]; ++i)
        items.emplace_back(m.items[i], m.codes[i]);
    return items;
}

TEST(ReaderKeys, EveryMenuItemIsARowOfTheTable)
{
    for (int menu = 0; reader_menus()[menu].title; ++menu) {
        for (const auto& [label, code] : menu_items(menu)) {
            const ReaderKey* row = reader_key_find(code);
            // An assertion that ends the test, because the row is dereferenced next.
            ASSERT_NE(row, nullptr) << label;
            // Rows found solely in the two position menus have no label; their items read "Pos 0"
            // to "Pos 9" instead.
            if (row->label)
                EXPECT_EQ(label, row->label);
            EXPECT_TRUE(row->menus != in_no_menu) << label;
        }
    }
    // Masks out the two position menus: a row in one of them alone gives 0 and must have no label,
    // while a row in some other menu must have one.
    for (const ReaderKey& row : reader_key_table())
        EXPECT_EQ(row.label != nullptr, (row.menus & ~(in_save_pos | in_restore_pos)) != 0) << row.names;
}

TEST(ReaderKeys, TheMenusHoldTheirItemsInOrder)
{
    // Order matters beyond looks: other tests reach an item by counting Downs from the top of its
    // menu.
    const std::vector<std::pair<std::string, int>> msgs = {
        {" Point & Shoot (aL) ", key_alt_l}, {" Enter New # (F9) ", key_f9}, {" Next (^PGDN) ", key_ctrl_pgdn},
        {" Previous (^PGUP) ", key_ctrl_pgup}, {" Thread Forward (F) ", 'F'}, {" Thread Back (B) ", 'B'},
        {" Selective (F6) ", key_f6}, {" Next Match (^L) ", key_ctrl_l}, {" Delete (^D) ", key_ctrl_d},
        {" Edit Attr (aF7) ", 'E'}, {" Edit Hdr (F7) ", key_f7}, {" Export Msg (^E) ", key_ctrl_e},
        {" Print Msgs (+) ", '+'}, {" Move/Forward (F10) ", key_f10}, {" Scan Msgs (F2) ", key_f2},
        {" First Msg (^HOME) ", key_ctrl_home}, {" Last Msg (^END) ", key_ctrl_end},
        {" View Assoc File (V) ", 'V'}, {" Reverse Search (^F6) ", key_ctrl_f6}, {" Tag Msg (aM) ", key_alt_m},
        {" Rotate msg (TAB) ", key_tab}};
    EXPECT_EQ(menu_items(0), msgs);
    const std::vector<std::pair<std::string, int>> areas = {
        {" Point & Shoot (aA) ", key_alt_a}, {" Enter New # (F8) ", key_f8}, {" Next (>)", '>'},
        {" Previous (<) ", '<'}, {" Make an asshole (^Y) ", key_ctrl_y}, {" Free assholes (aY) ", key_alt_y},
        {" Set Subtopic (aP) ", key_alt_p}, {" Free Subtopics ", key_menu_free_subtopics}};
    EXPECT_EQ(menu_items(1), areas);
    const std::vector<std::pair<std::string, int>> post = {
        {" Reply (R) ", 'R'}, {" Edit Text (F3) ", key_f3}, {" Edit Hdr (F7) ", key_f7}, {" New Msg (W) ", 'W'},
        {" Net Reply To Echo Msg (^R) ", key_ctrl_r}};
    EXPECT_EQ(menu_items(2), post);
    const std::vector<std::pair<std::string, int>> misc = {
        {" Quit/Cont (ESC) ", key_esc}, {" Toggle Wrap (^W) ", key_ctrl_w}, {" Toggle Origin (^O) ", key_ctrl_o},
        {" Edit Default Origin (aO) ", key_alt_o}, {" Toggle Kludge Lines (^T) ", key_ctrl_t},
        {" Save LMRs (aS) ", key_alt_s}, {" Load LMRs (^A) ", key_ctrl_a}, {" Kill Junk (^K) ", key_ctrl_k},
        {" Toggle Current Name (aT) ", key_alt_t}, {" Toggle Delete View (aD) ", key_alt_d},
        {" Change Address (aC) ", key_alt_c}, {" NodeList Review (aN) ", key_alt_n},
        {" Rewrite unencrypted (aV) ", key_alt_v}, {" Exit NOW (aX) ", key_alt_x}, {" Custom menu (\\) ", '\\'},
        {" Breakdown Echo ", key_menu_breakdown}, {" Edit nodelist entry ", key_menu_node_editor},
        {" Send complaint to author ", key_menu_complaint}, {" Change codepage ", key_menu_codepage},
        {" Node Info. (^N) ", key_ctrl_n}};
    EXPECT_EQ(menu_items(3), misc);
    std::vector<std::pair<std::string, int>> save, restore;
    // Slots 1 to 7 count up from key_alt_1, so slot 3 is key_alt_1 + 2; slots 0, 8 and 9 have
    // constants of their own.
    const int slots[] = {key_alt_0, key_alt_1, key_alt_1 + 1, key_alt_1 + 2, key_alt_1 + 3,
                         key_alt_1 + 4, key_alt_1 + 5, key_alt_1 + 6, key_alt_8, key_alt_9};
    for (int slot = 0; slot < 10; ++slot) {
        save.emplace_back("Pos " + std::to_string(slot), slots[slot]);
        restore.emplace_back("Pos " + std::to_string(slot), '0' + slot);
    }
    EXPECT_EQ(menu_items(4), save);
    EXPECT_EQ(menu_items(5), restore);
    // The null title after the six menus is what ends the loop over the menus in the test above.
    EXPECT_EQ(reader_menus()[6].title, nullptr);
}

}  // namespace
