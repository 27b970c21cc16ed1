// Telling a text that can only be UTF-8 from one in a single-byte set, wherever in the text
// (and however far past its ASCII stretches) the telling bytes stand.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, MultibyteTextsAreToldFromSingleByteOnes)
{
    const std::string ascii(37, 'a');
    struct Case {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", false},
        {ascii, false},
        {ascii + "\xC3\xBC", true},                    // ü after an odd ASCII stretch
        {"\xC3\xBC" + ascii, true},
        {ascii + "\xFC" + ascii, false},               // LATIN-1 ü alone
        {ascii + "\xC3\xBC" + ascii + "\xFC", false},  // one bad byte spoils it
        {ascii + "\xE2\x82", false},                   // cut at the end
        {ascii + "\xC0\xAF", false},                   // overlong
        {ascii + "\xED\xA0\x80", false},               // surrogate
        {std::string(64, 'x') + "\xF0\x9F\x98\x80" + std::string(9, 'y'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.utf8, utf8_with_multibyte(c.text)) << c.text.size() << " bytes";
}
