#include "core/config_load.h"

#include "core/config_second_word.h"
#include "core/text_clean.h"

#include <algorithm>

ScreenSizeRequest config_screen_size_args(std::string_view value)
{
    // Sizes beyond the 16-bit range of the screen layer are asked for as its largest.
    const int64_t rows = std::clamp<int64_t>(text_atoi(value), 25, UINT16_MAX);
    const int64_t columns = std::clamp<int64_t>(text_atoi(config_second_word(value)), 80, UINT16_MAX);
    return {static_cast<int>(rows), static_cast<int>(columns)};
}
