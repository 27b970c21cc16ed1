#include "uucode/b7d.h"

CharMap default_char_map()
{
    CharMap map;
    map.value.fill(CharMap::invalid);
    for (int c = 32; c < 96; ++c)
        map.value[c] = static_cast<unsigned char>(c - 32);
    // Other encoders write the backquote for 0 and, rarely, the tilde for '^'.
    map.value['`'] = 0;
    map.value['~'] = 62;
    map.pad = ' ';
    return map;
}
