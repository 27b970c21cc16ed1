/*
 * Turns the two words into numbers and compares them in 64 bits before narrowing, so a huge value
 * meets the limit rather than wrapping. "2" alone gives class 2 and delta 0; "-1 40" gives 3 and
 * 31.
 */
#include "core/config_load.h"

#include "core/config_second_word.h"
#include "core/text_clean.h"

PriorityRequest config_priority_args(std::string_view value)
{
    PriorityRequest request;
    const int64_t priority_class = text_atoi(value);
    const int64_t delta = text_atoi(config_second_word(value));
    request.priority_class = priority_class >= 3 || priority_class < 0 ? 3 : static_cast<int>(priority_class);
    request.delta = delta >= 31 || delta < 0 ? 31 : static_cast<int>(delta);
    return request;
}
