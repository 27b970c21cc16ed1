// The import's removal of soft returns (byte 0x8D) leaves texts whole whose set has a
// character there: UTF-8, CP866, CP437.
#include "fidonet/import.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string processed(std::string text)
{
    ImportedMessage m;
    m.text = std::move(text);
    imported_text_process(m);
    return m.text;
}

TEST(ImportedText, SoftReturnsGoOnlyWhereTheSetHasNoCharacter)
{
    // "Dobrý den, čtenáři" in UTF-8: č is C4 8D.
    const std::string utf8 = "\x01" "CHRS: UTF-8 4\rDobr\xC3\xBD den, \xC4\x8Dten\xC3\xA1\xC5\x99i\r";
    EXPECT_EQ(utf8, processed(utf8));
    EXPECT_EQ("Line one\rLine two\r", processed("Line one\x8D\n\rLine two\r"));
    // Where the set has a letter at 0x8D it stays: "Н" of CP866, "ì" of CP437.
    const std::string cp866 = "\x01" "CHRS: CP866 2\r\x8d\xa0\xe8\xa0\r";
    EXPECT_EQ(cp866, processed(cp866));
    const std::string cp437 = "\x01" "CHRS: IBMPC 2\rcos\x8d\r";
    EXPECT_EQ(cp437, processed(cp437));
    EXPECT_EQ("\x01" "CHRS: LATIN-1 2\rsoft ret\r", processed("\x01" "CHRS: LATIN-1 2\rsoft\x8d ret\r"))
        << "LATIN-1 has no character at 0x8D";
}

}  // namespace
