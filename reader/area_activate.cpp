#include "reader/selection.h"

#include "core/area_record.h"
#include "core/areas.h"
#include "core/config.h"
#include "core/globals.h"
#include "reader/reader_state.h"
#include "reader/subtopic_list.h"
#include "reader/twit_list.h"

namespace {

// Entry index of config.addresses, else the first address (none configured: unchanged).
void use_address(size_t index)
{
    if (config.addresses.empty())
        return;
    current_address = config.addresses[index < config.addresses.size() ? index : 0];
    current_domain = current_address.domain;
}

}  // namespace

void area_activate()
{
    if (current_area == 0)
        return;
    const std::vector<std::string>& names = config.aliases;
    if (AreaRecord* record = area_record_find(current_area)) {
        current_area_rec = record;
        twit_load(current_area);
        subtopic_load(current_area);
        excluded_ids.clear();
        if (record->alias_index != 0 && record->alias_index <= names.size())
            current_user_name = names[record->alias_index - 1];
        else if (!config.no_track && names.size() >= 2)
            current_user_name = names[record->attributes & area_real ? 0 : 1];
        use_address(record->address_index != 0 ? record->address_index - 1u : 0u);
    } else {
        // The placeholder keeps the name it was given at start ("Unknown").
        area_placeholder.attributes = area_private | area_public;
        area_placeholder.number = current_area;
        current_area_rec = &area_placeholder;
        // An area without a record has no lists: none of another area's may stay.
        twit_free();
        subtopic_free();
        if (!config.no_track && !names.empty())
            current_user_name = names[names.size() < 2 ? 0 : 1];
        use_address(0);
    }
}
