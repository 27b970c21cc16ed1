// The import's removal of soft returns (byte 0x8D) leaves UTF-8 texts whole: there the byte
// is part of characters.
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

TEST(ImportedText, SoftReturnsGoOnlyFromSingleByteTexts)
{
    // "Dobrý den, čtenáři" in UTF-8: č is C4 8D.
    const std::string utf8 = "\x01" "CHRS: UTF-8 4\rDobr\xC3\xBD den, \xC4\x8Dten\xC3\xA1\xC5\x99i\r";
    EXPECT_EQ(utf8, processed(utf8));
    EXPECT_EQ("Line one\rLine two\r", processed("Line one\x8D\n\rLine two\r"));
}

}  // namespace
