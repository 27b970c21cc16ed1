#include "core/areas.h"

std::string area_attr_letters()
{
    static constexpr char letters[] = "NAPUEnMaeoXFCGuQ??";
    const uint32_t attributes = current_area_rec ? current_area_rec->attributes : 0;
    std::string text = "[";
    for (int bit = 0; bit < 18; ++bit)
        text += (attributes >> bit) & 1 ? letters[bit] : '-';
    text += ']';
    return text;
}
