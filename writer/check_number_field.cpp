/*
 * Checks a number field of the header form against its range and shows that range in an error box
 * when the value is outside. Returns 0 to accept the field and 1 to refuse it.
 */
#include "writer/header_form.h"

#include "core/text_clean.h"
#include "ui/message_box.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

struct NumberLimit {
    const char* name;
    int64_t low, high;
};

// In the order of the number fields of the form: times read, the destination and the
// origin address, the cost.
constexpr NumberLimit limits[] = {
    {"Times read", 0, UINT16_MAX},         {"Destination zone #", 0, UINT16_MAX},
    {"Destination net #", 0, UINT16_MAX},  {"Destination node #", 0, UINT16_MAX},
    {"Destination point #", 0, UINT16_MAX}, {"Origin zone #", 0, UINT16_MAX},
    {"Origin net #", 0, UINT16_MAX},       {"Origin node #", 0, UINT16_MAX},
    {"Origin point #", 0, UINT16_MAX},     {"Message cost", INT16_MIN, INT16_MAX},
};

}  // namespace

// field indexes limits directly, so it must be 0 to 9 and the table must keep the order of the
// form.
int check_number_field(int field, char* buffer)
{
    const NumberLimit& limit = limits[field];
    const int64_t value = text_atoi(buffer ? std::string_view(buffer) : std::string_view());
    if (value >= limit.low && value <= limit.high)
        return 0;
    char text[80];
    // The box shows 0 for a negative lower limit: a cost of 40000 brings "0 to 32767", though -5
    // passes.
    std::snprintf(text, sizeof text, " %s: %lld to %lld ", limit.name, static_cast<long long>(std::max<int64_t>(limit.low, 0)),
                  static_cast<long long>(limit.high));
    error_box(text);
    return 1;
}
