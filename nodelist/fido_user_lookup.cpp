/*
 * Finds a typed name in the user list and fills the address from the matching line, with a status
 * box during the search and the found line shown for a second.
 */
#include "nodelist/fido_user.h"

#include "core/globals.h"
#include "platform/clock.h"
#include "ui/message_box.h"

int FidoUserLookup(const std::string& name, NodeAddress& found)
{
    if (!config.nodelist_dir)
        return -1;
    const std::string key = fido_user_key(name);
    if (key.empty())
        return -1;
    File list, index;
    if (!fido_user_files_open(*config.nodelist_dir, list, index))
        return -1;
    status_box_titled(" Hold ", " Searching FIDOUSER.LST ");
    std::string line;
    const bool matched = fido_user_search(list, index, key, line);
    list.close();
    index.close();
    if (!matched) {
        status_close();
        return -1;
    }
    // fido_user_address takes what follows the last blank, so trailing blanks would leave it
    // nothing.
    line.erase(line.find_last_not_of(" \t") + 1);
    status_box_titled(" Found ", line.c_str());
    fido_user_address(line, found);
    clock_sleep_ms(1000);
    status_close();
    return 0;
}
