/*
 * Renders attribute bits as fixed-width text, lowest bit first; bit 18 is not shown.
 */
#include "core/areas.h"

std::string area_attr_letters(const AreaRecord& record)
{
    static constexpr char letters[] = "NAPUEnMaeoXFCGuQ??";
    std::string text = "[";
    for (int bit = 0; bit < 18; ++bit)
        text += (record.attributes >> bit) & 1 ? letters[bit] : '-';
    text += ']';
    return text;
}

std::string area_attr_letters()
{
    // Without a current area an empty record gives eighteen dashes.
    return area_attr_letters(current_area_rec ? *current_area_rec : AreaRecord());
}
