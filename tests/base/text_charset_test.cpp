// The character set a stored text declares, and which texts the base must never clean.
#include "base/text_charset.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCharset, DeclaredByKludges)
{
    // The hex escape and CHRS stand in separate literals because C is a hex digit and would be
    // read as part of the escape. MSGID needs no such split.
    const struct {
        const char* what;
        std::string text;
        const char* id;  // null: none
    } cases[] = {
        {"CHRS at the start", "\x01" "CHRS: UTF-8 4\rtext\r", "UTF-8"},
        {"CHRS after other kludges", "\x01MSGID: 1:2/3 4\r\x01" "CHRS: CP866 2\rtext\r", "CP866"},
        {"the older CHARSET", "\x01" "CHARSET: LATIN-1\rtext\r", "LATIN-1"},
        {"CODEPAGE", "\x01" "CODEPAGE: 866\rtext\r", "CP866"},
        {"CHRS wins over CODEPAGE", "\x01" "CODEPAGE: 866\r\x01" "CHRS: KOI8-R 2\r", "KOI8-R"},
        {"an unknown CHRS leaves CODEPAGE", "\x01" "CHRS: XYZ 2\r\x01" "CODEPAGE: 1251\r", "CP1251"},
        {"blanks and a tab before the value", "\x01" "CHRS:  \tIBMPC 2\r", "CP437"},
        {"none", "plain text\r", nullptr},
        {"a ^A inside a line is no kludge", "text \x01" "CHRS: UTF-8 4\r", nullptr},
        {"the text of a line is no kludge", "CHRS: UTF-8 4\r", nullptr},
        {"an empty value", "\x01" "CHRS:\r", nullptr},
    };
    for (const auto& c : cases) {
        const CharsetId* set = text_declared_charset(c.text);
        // EXPECT_STREQ holds for two null pointers but not for null against an empty string, so
        // "no declaration" stays distinct from an empty id.
        EXPECT_STREQ(set ? set->id : nullptr, c.id) << c.what;
    }
}

TEST(TextCharset, MultibyteTexts)
{
    EXPECT_TRUE(text_is_multibyte("\x01" "CHRS: UTF-8 4\rplain ASCII so far\r"));
    // C4 8D decodes to U+010D, which makes an undeclared text multibyte.
    EXPECT_TRUE(text_is_multibyte("\xc4\x8d" "ovek\r")) << "valid UTF-8 with a two-byte character";
    EXPECT_FALSE(text_is_multibyte("plain\x8d text\r")) << "a soft return of old software";
    EXPECT_FALSE(text_is_multibyte("Gr\x81\xe1\r")) << "code page 437";
    EXPECT_FALSE(text_is_multibyte("\x01" "CHRS: CP866 2\r\x8d\r"));
    // C0 AF would decode to 2F, a slash, which fits in one byte; ED A0 80 on the next line would
    // decode to U+D800.
    EXPECT_FALSE(text_is_multibyte("\xc0\xaf\r")) << "an overlong form is no UTF-8";
    EXPECT_FALSE(text_is_multibyte("\xed\xa0\x80\r")) << "nor a surrogate";
    // E2 announces three bytes and only two are there.
    EXPECT_FALSE(text_is_multibyte("abc\xe2\x82")) << "nor a sequence cut short";
    EXPECT_FALSE(text_is_multibyte("")) ;
}

}  // namespace
