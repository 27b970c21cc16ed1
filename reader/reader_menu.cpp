/*
 * Builds the slash menus from the key table and runs the menu bar on them. Each MenuItems gathers
 * labels and key codes side by side, so an item and its code share an index. The Menu entries only
 * point into those vectors, which therefore must outlive them and not grow later.
 */
#include "reader/command_loop.h"

#include "reader/reader_keys.h"
#include "ui/menubar.h"

#include <vector>

namespace {

const char* const positions[] = {"Pos 0", "Pos 1", "Pos 2", "Pos 3", "Pos 4",
                                 "Pos 5", "Pos 6", "Pos 7", "Pos 8", "Pos 9"};

// The items of one menu, taken from the rows of the key table that it shows.
struct MenuItems {
    std::vector<const char*> items;
    std::vector<uint16_t> codes;

    explicit MenuItems(uint8_t menu)
    {
        const bool per_key = menu == in_save_pos || menu == in_restore_pos;
        for (const ReaderKey& row : reader_key_table()) {
            if (!(row.menus & menu))
                continue;
            if (!per_key) {
                items.push_back(row.label);
                codes.push_back(static_cast<uint16_t>(row.keys[0].first));
                continue;
            }
            // The row lists Alt-0, Alt-1 to Alt-8, then Alt-9, so the number of codes gathered so
            // far is the slot: Alt-3 comes after three others and becomes Pos 3.
            for (const KeyRun& run : row.keys)
                for (int key = run.first; key <= run.last && codes.size() < std::size(positions); ++key) {
                    items.push_back(positions[codes.size()]);
                    codes.push_back(static_cast<uint16_t>(key));
                }
        }
        // Ends the list of labels; the codes have no such entry and are one shorter.
        items.push_back(nullptr);
    }
};

}  // namespace

const Menu* reader_menus()
{
    // Built once, at the first call, and before the array below takes their addresses.
    static const MenuItems msgs(in_msgs), areas(in_areas), post(in_post), misc(in_misc),
        save(in_save_pos), restore(in_restore_pos);
    static const Menu menus[] = {
        {" Msgs ", msgs.items.data(), msgs.codes.data()},
        {" Areas ", areas.items.data(), areas.codes.data()},
        {" Post ", post.items.data(), post.codes.data()},
        {" mIsc ", misc.items.data(), misc.codes.data()},
        {" SavePos ", save.items.data(), save.codes.data()},
        {" RstrPos ", restore.items.data(), restore.codes.data()},
        {nullptr, nullptr, nullptr},
    };
    return menus;
}

int reader_menu() { return menubar_run(" You rang? ", reader_menus()); }
