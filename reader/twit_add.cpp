/*
 * Refreshes the entries whose text equals the key regardless of case, or appends a new one when
 * there is none.
 */
#include "reader/twit_list.h"

#include "core/text_clean.h"

#include <new>

void twit_add(const std::string& key, uint8_t new_flags, uint8_t added_flags, int64_t expiry)
{
    if (key.empty())
        return;
    bool updated = false;
    for (TwitEntry& entry : twit_list) {
        if (!text_equal_any_case(entry.text, key))
            continue;
        // Flags are only added to an existing entry, while its expiry is replaced.
        entry.flags |= added_flags;
        entry.expiry = expiry;
        updated = true;
    }
    if (updated)
        return;
    try {
        twit_list.push_back(TwitEntry{key, new_flags, expiry});
    } catch (const std::bad_alloc&) {
        // Without memory the sender stays visible.
    }
}
