// Character set identifiers, conversions, the CHARSET setting and the text of new messages
// in the set it names.
#include "core/charset_ids.h"
#include "core/charset_outgoing.h"
#include "core/config_load.h"
#include "core_fixture.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

// Lookup ignores case and gives the set's own id for an alias: "+7_FIDO" leads to CP866,
// "ISO-8859-1" to LATIN-1. The whole name must match, so "UTF-8X" is unknown although it starts
// with a known name.
TEST(CharsetIds, IdentifiersAndAliases)
{
    const struct {
        const char* name;
        const char* id;  // null: unknown
    } cases[] = {
        {"UTF-8", "UTF-8"},   {"utf-8", "UTF-8"},     {"CP866", "CP866"},        {"+7_FIDO", "CP866"},
        {"IBMPC", "CP437"},   {"LATIN-1", "LATIN-1"}, {"ISO-8859-1", "LATIN-1"}, {"ISO-8859-5", "ISO-8859-5"},
        {"KOI8-R", "KOI8-R"}, {"CP1251", "CP1251"},   {"CP1252", "CP1252"},      {"ASCII", "ASCII"},
        {"CP850", "CP850"},   {"CP865", "CP865"},     {"FOO", nullptr},          {"", nullptr},
        {"UTF-8X", nullptr},
    };
    // EXPECT_STREQ takes two null pointers as equal, so a row with a null id passes only if the
    // lookup itself gives null.
    for (const auto& c : cases) {
        const CharsetId* set = charset_find(c.name);
        EXPECT_STREQ(set ? set->id : nullptr, c.id) << c.name;
    }
    EXPECT_STREQ(charset_of_codepage("866")->id, "CP866");
    EXPECT_STREQ(charset_of_codepage("437")->id, "CP437");
    EXPECT_STREQ(charset_of_codepage("65001")->id, "UTF-8");
    // A code page must be a number that belongs to a set: a stray letter or an unknown number
    // gives null.
    EXPECT_EQ(charset_of_codepage("86x"), nullptr);
    EXPECT_EQ(charset_of_codepage("12345678"), nullptr);
}

TEST(CharsetIds, ConversionsBothWays)
{
    // Each row is converted in both directions, so only pairs that survive the round trip without
    // loss belong here; lossy cases follow below.
    const struct {
        const char* set;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"CP437", "\x01Gr\x81\xe1\r", "\x01Grüß\r"},  // control bytes stay, not PC glyphs
        {"CP850", "\xd0", "ð"},
        {"CP866", "\x8f\xe0\xa8\xa2\xa5\xe2\r", "Привет\r"},
        {"LATIN-1", "caf\xe9", "café"},
        {"KOI8-R", "\xe4\xcf\xcd", "Дом"},
        {"CP1251", "\xc4\xee\xec", "Дом"},
        {"UTF-8", "Grüß", "Grüß"},
    };
    for (const auto& c : cases) {
        const CharsetId& set = *charset_find(c.set);
        // Both conversions write to the same string, so the comparisons also show that the result
        // replaces the old contents instead of being appended.
        std::string out;
        EXPECT_TRUE(charset_to_utf8(c.bytes, set, out)) << c.set;
        EXPECT_EQ(out, c.utf8) << c.set;
        EXPECT_TRUE(charset_from_utf8(c.utf8, set, out)) << c.set;
        EXPECT_EQ(out, c.bytes) << c.set;
    }
    std::string out;
    charset_to_utf8("a\xff", *charset_find("UTF-8"), out);
    EXPECT_EQ(out, "a\xef\xbf\xbd") << "a broken UTF-8 byte becomes U+FFFD";
    // Replacement goes by character, not by byte: the three Cyrillic letters take six bytes in
    // UTF-8 but give three question marks, while the single euro sign grows to three letters.
    charset_from_utf8("Дом ß €", *charset_find("LATIN-1"), out);
    EXPECT_EQ(out, "??? \xdf EUR") << "what the set lacks: a transliteration or ?";
    charset_from_utf8("č", *charset_find("CP437"), out);
    EXPECT_EQ(out, "c") << "the program's own tables take look-alikes too";
}

// 0x8D is a letter in CP866, for example, but a hole in CP1252 and a control code in the ISO sets.
TEST(CharsetIds, WhereByte8DIsACharacter)
{
    const struct {
        const char* set;
        bool holds;
    } cases[] = {
        {"CP437", true},    {"CP850", true},    {"CP866", true},  {"CP852", true},   {"CP1250", true},
        {"CP1251", true},   {"KOI8-R", true},   {"MAC", true},    {"UTF-8", true},   {"CP1252", false},
        {"LATIN-1", false}, {"LATIN-2", false}, {"ASCII", false}, {"ISO-8859-5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charset_holds_8d(*charset_find(c.set)), c.holds) << c.set;
}

TEST(CharsetIds, ControlBytesOfSingleByteSets)
{
    // The second row's literal is split after \x81 because a hex escape takes in all hex digits
    // that follow, and b is one.
    const struct {
        const char* set;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"LATIN-1", "\x80 \x93quoted\x94 \x85 \xe9", "€ “quoted” … é"},  // what writers meant: CP1252
        {"LATIN-1", "a\x81" "b\x9d", "a<81>b<9D>"},                       // CP1252's holes stay visible
        {"LATIN-2", "\x85\xb1", "<85>ą"},                                  // an ISO set's control code
        {"CP866", "\x8d", "Н"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_TRUE(charset_to_utf8(c.bytes, *charset_find(c.set), out)) << c.set;
        EXPECT_EQ(out, c.utf8) << c.set;
    }
}

TEST(CharsetOutgoing, KludgeAndText)
{
    // The line carries the set's id, not the alias asked for, followed by its level. The literal
    // is split after \x01 because the C of CHRS is a hex digit too.
    EXPECT_EQ(chrs_kludge_line(*charset_find("UTF-8")), "\x01" "CHRS: UTF-8 4\r");
    EXPECT_EQ(chrs_kludge_line(*charset_find("ISO-8859-1")), "\x01" "CHRS: LATIN-1 2\r");
    // With false as the last argument the text is read in the active code page, so this must be
    // set before the calls below.
    ASSERT_TRUE(codepage_set(437));
    EXPECT_EQ(text_in_charset("\x01MSGID: 1:2/3 4\rGr\x81\xe1\r", *charset_find("UTF-8"), false),
              "\x01MSGID: 1:2/3 4\rGrüß\r")
        << "from the internal editor's code page";
    EXPECT_EQ(text_in_charset("Привет\r\n", *charset_find("CP866"), true), "\x8f\xe0\xa8\xa2\xa5\xe2\r\n")
        << "from an editor that wrote UTF-8";
    EXPECT_EQ(text_in_charset("caf\x82", *charset_find("LATIN-1"), false), "caf\xe9");
    ASSERT_TRUE(codepage_set(850));
    EXPECT_EQ(text_in_charset("\xd0", *charset_find("UTF-8"), false), "ð") << "the active code page counts";
    // Back to 437, so that tests that run later do not convert from 850.
    codepage_set(437);
}

class CharsetConfig : public CoreTest {
protected:
    // Settings go into the global config, which is not reset here; tests that load more than once
    // assign a fresh Config in between.
    void load(const std::string& text, const std::string& app = "") { config_load(dir.write("PENMARK.CFG", text), app); }
};

TEST_F(CharsetConfig, CharsetAndGuessSettings)
{
    load("ALIAS A\nUSERNUMBER 1\n");
    EXPECT_EQ(config.charset, nullptr) << "new messages carry no CHRS unless asked";
    EXPECT_TRUE(config.utf8_guess);

    config = Config();
    // With "utf" as the block name the cp866 line before the block does not count.
    load("ALIAS A\nUSERNUMBER 1\nCHARSET cp866\nAPPLICATION utf\nCHARSET UTF-8 4\nNOUTF8GUESS\nENDAPP\n", "utf");
    ASSERT_NE(config.charset, nullptr);
    EXPECT_STREQ(config.charset->id, "UTF-8") << "the block's setting, level ignored";
    EXPECT_FALSE(config.utf8_guess);

    config = Config();
    // NONE takes back the setting of an earlier line.
    load("ALIAS A\nUSERNUMBER 1\nCHARSET LATIN-1\nCHARSET NONE\n");
    EXPECT_EQ(config.charset, nullptr);

    config = Config();
    // Emptied first, so that the message found below must come from this load.
    console_text.clear();
    load("ALIAS A\nUSERNUMBER 1\nCHARSET CP866\nCHARSET KLINGON\n");
    ASSERT_NE(config.charset, nullptr);
    EXPECT_STREQ(config.charset->id, "CP866") << "an unknown set changes nothing";
    EXPECT_NE(console_text.find("CHARSET KLINGON is not a character set Penmark knows: ignored"), std::string::npos);
}

}  // namespace
