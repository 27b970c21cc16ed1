#pragma once

// The value of an armour digit, one of "0123456789ABCDEF" (upper case only), or -1.
inline constexpr int armour_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
