/*
 * Pins how text_atoi reads leading blanks, a sign and digits, and stops at the first other
 * character.
 */
#include "core/text_clean.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(TextAtoi, AtoiRulesAndSaturation)
{
    // Values out of range stick at the limit of their sign. The negative limit is -INT64_MAX, one
    // above INT64_MIN. Leading zeros don't count towards an overflow.
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {
        {"  \t42abc", 42},
        {"+7", 7},
        {"-12", -12},
        {"junk", 0},
        {"", 0},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", INT64_MAX},
        {"99999999999999999999", INT64_MAX},
        {"-99999999999999999999", -INT64_MAX},
        {"00000000000000000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_atoi(c.text), c.value) << c.text;
}

}  // namespace
