/*
 * Exercises text encryption from the key stream up to the stored form. encrypt_text enciphers the
 * body and, up to a size limit, writes it as hexadecimal digits behind an ASCII line;
 * remove_armour undoes only the digits, and decrypt_text undoes both layers. The functions change
 * the string in place, so tests keep a copy of the plain text to compare with. Damage is reported
 * in message boxes, which arrive on standard error here and are captured.
 */
#include "base/crypt_key_stream.h"
#include "base/decrypt_text.h"
#include "base/encrypt_text.h"
#include "base/remove_armour.h"
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The literal is split because E is a hexadecimal digit and would otherwise be read as part of the
// \x01 escape. The same holds for the ASCII and end marker strings below.
const std::string marker = "\x01" "ENCRYPTX\r";

class Encryptx : public ::testing::Test {
protected:
    void SetUp() override { clock_set_virtual(true); }
    void TearDown() override { clock_set_virtual(false); }

    // Returns what run writes to standard error. Captures cannot be nested, so run must not start
    // one of its own.
    template <class F>
    std::string boxes_of(F run)
    {
        ::testing::internal::CaptureStderr();
        run();
        return ::testing::internal::GetCapturedStderr();
    }
};

// Every byte value that survives the round trip (all but NUL, ^A, 228, 229, 254 and 255),
// with CRs inside.
std::string all_bytes()
{
    std::string body;
    // Each round adds 250 values, so the body is 750 bytes, long enough to pass through even the
    // 78-character key many times.
    for (int round = 0; round < 3; ++round)
        for (int b = 2; b < 256; ++b)
            if (b != 228 && b != 229 && b != 254 && b != 255)
                body += static_cast<char>(b);
    return body;
}

TEST_F(Encryptx, KeyStreamAlternatesBetweenTheKeyAndItsReversedTail)
{
    CryptKeyStream stream("abcd");
    std::string got;
    for (int i = 0; i < 12; ++i)
        got += static_cast<char>(stream.next());
    // The key is followed by its first character and the rest backwards: abcd, then a and dcb,
    // then abcd again, a period of 8. A key of one character has no tail to reverse and simply
    // repeats.
    EXPECT_EQ(got, "abcdadcbabcd");
    CryptKeyStream one("Q");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(one.next(), 'Q');
}

TEST_F(Encryptx, KnownAnswerPinsTheStoredForm)
{
    // 'A' complemented is BE; key_sum is 4B + 'K' = 96; BE ^ 96 = 28; 28 ^ 'K' = 63.
    std::string text = "A";
    encrypt_text("K", text);
    // The byte 63 is stored as "36": the low digit comes first.
    EXPECT_EQ(text, "\x01" "ASCII\r36");
    decrypt_text("K", text);
    EXPECT_EQ(text, "A");
}

TEST_F(Encryptx, RoundTripKeepsKludgesAndTheTailAfterTheEndMarker)
{
    const std::string tail = "\x01" "endcryptx\r--- tear line\r * Origin: here (1:2/3)\r";
    const std::string plain = "\x01MSGID: 1:2/3 1234\r" + marker + "Hello\r" + all_bytes() +
                              "\r\x01" "PID: mid-body kludge\rmore \x01inline kludge\r" +
                              all_bytes() + "\r" + tail;
    // The keys cover a single character, a word, a long key, and one with a byte above 127 and a
    // control byte, which would show sign extension in the key arithmetic.
    for (const std::string& key :
         {std::string("x"), std::string("sesame"), std::string(78, 'k'), std::string("\xE4\x01z")}) {
        std::string text = plain;
        encrypt_text(key, text);
        ASSERT_EQ(text.substr(0, 7), "\x01" "ASCII\r");
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        // The kludges are readable, the body is digits only.
        EXPECT_NE(text.find("\x01MSGID: 1:2/3 1234\r"), std::string::npos);
        EXPECT_NE(text.find("\x01inline kludge\r"), std::string::npos);
        size_t body = text.find(marker) + marker.size();
        size_t body_end = text.find("\x01" "PID:");
        // The first character that is no digit must be the ^A of the PID kludge. The CR just
        // before that kludge is therefore enciphered as well, and the digits run on without line
        // breaks.
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF", body), body_end);
        // Each byte becomes at most two digits, and the ASCII line in front takes 7 of the 8 extra
        // bytes.
        EXPECT_LE(text.size(), 2 * plain.size() + 8);
        decrypt_text(key, text);
        EXPECT_TRUE(text == plain) << key;
    }
}

TEST_F(Encryptx, EncipheredBytesHoldNoReservedValues)
{
    std::string text = all_bytes();
    const std::string plain = text;
    ::testing::internal::CaptureStderr();
    encrypt_text(std::string(1, '\x4B'), text);
    ::testing::internal::GetCapturedStderr();
    // The digits have to go first, since the reserved values matter in the enciphered bytes
    // beneath them. Each plain byte gives exactly one of these, hence the equal sizes.
    ASSERT_TRUE(remove_armour(text) == ArmourResult::removed);
    ASSERT_EQ(text.size(), plain.size());
    for (char c : text)
        EXPECT_TRUE(c != 0 && c != 1 && c != 26 && c != 27) << int(static_cast<uint8_t>(c));
}

TEST_F(Encryptx, ArmourLimitIs32700Characters)
{
    std::string armoured(32700, 'a');
    std::string boxes = boxes_of([&] { encrypt_text("key", armoured); });
    EXPECT_EQ(armoured.substr(0, 7), "\x01" "ASCII\r");
    // At the limit the text still gets digits: 7 + 65400 bytes. One character more and it stays as
    // raw enciphered bytes of unchanged size, with a box to say so; decrypt_text must then work
    // without an ASCII line.
    EXPECT_EQ(armoured.size(), 7u + 2 * 32700);
    EXPECT_EQ(boxes, "");

    std::string binary(32701, 'a');
    boxes = boxes_of([&] { encrypt_text("key", binary); });
    EXPECT_NE(boxes.find(" Too long for ASCII encoding -- better not route it "), std::string::npos);
    ASSERT_EQ(binary.size(), 32701u);
    EXPECT_EQ(binary.find("\x01" "ASCII\r"), std::string::npos);
    decrypt_text("key", binary);
    EXPECT_EQ(binary, std::string(32701, 'a'));
}

TEST_F(Encryptx, LowerCaseDigitsAreGrungedAndThePrefixIsStillDeciphered)
{
    const std::string plain = marker + "Secret words here";
    std::string text = plain;
    encrypt_text("pw", text);
    // Six characters take 12 digits, so the damage begins on a pair boundary and "Secret" stays
    // whole.
    size_t bad = text.find(marker) + marker.size() + 2 * 6;  // after "Secret"
    for (size_t i = bad; i < text.size(); ++i)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    // The remaining digits may all be 0 to 9, which lower case does not change; one letter is then
    // put in so that there is damage to find.
    if (text.find_first_of("abcdef", bad) == std::string::npos)
        text[bad] = 'a';
    std::string boxes = boxes_of([&] { decrypt_text("pw", text); });
    EXPECT_NE(boxes.find(" Grunged encryption "), std::string::npos);
    EXPECT_EQ(text.substr(0, marker.size() + 6), marker + "Secret");
    EXPECT_LE(text.size(), plain.size());
}

TEST_F(Encryptx, BadPairsEndTheArmour)
{
    const std::string a = "\x01" "ASCII\r";
    struct Case {
        std::string armour;
        std::string decoded;
        bool grunged;
    };
    // A CR between two pairs is kept as a CR, but a CR, a ^A, a wrong character or the end of the
    // text inside a pair is damage, and only the pairs before it are decoded. Kludge lines ahead
    // of the ASCII line are passed through. The end marker is matched in mixed case, with or
    // without its CR, and what follows it is copied as it stands, so "zz" is no error.
    const Case cases[] = {
        {a + "1424", "AB", false},
        {a + "14\r24", "A\rB", false},
        {a + "142", "A", true},
        {a + "14" "2\r4", "A", true},
        {a + "14G4", "A", true},
        {a + "14" "2\x01", "A", true},
        {"\x01K\r" + a + "14", "\x01K\rA", false},
        {a + "14\x01" "EndCryptX\rzz", "A\x01" "EndCryptX\rzz", false},
        {a + "14\x01" "EndCryptX", "A\x01" "EndCryptX", false},
    };
    for (const Case& c : cases) {
        std::string text = c.armour;
        ArmourResult result = remove_armour(text);
        EXPECT_EQ(text, c.decoded);
        EXPECT_EQ(result == ArmourResult::grunged, c.grunged) << c.armour;
    }
    std::string plain = "no armour";
    EXPECT_TRUE(remove_armour(plain) == ArmourResult::none);
    EXPECT_EQ(plain, "no armour");
}

TEST_F(Encryptx, ALoneFinalCrAndEmptyInputsAreLeftAlone)
{
    std::string text = "abc\r";
    encrypt_text("k", text);
    // The final CR was enciphered; put a real one in its place as the display's read does.
    ASSERT_EQ(remove_armour(text), ArmourResult::removed);
    text.back() = '\r';
    // The last CR is now a plain one and must not be deciphered, or it would turn into some other
    // byte.
    decrypt_text("k", text);
    EXPECT_EQ(text, "abc\r");

    std::string empty;
    encrypt_text("k", empty);
    // An empty text does not even get the ASCII line.
    EXPECT_EQ(empty, "");
    std::string unchanged = "plain";
    encrypt_text("", unchanged);
    decrypt_text("", unchanged);
    EXPECT_EQ(unchanged, "plain");
}

TEST_F(Encryptx, WrongKeyGivesUnreadableTextWithoutAMessage)
{
    std::string text = "attack at dawn, bring the nodelist";
    encrypt_text("right", text);
    std::string boxes = boxes_of([&] { decrypt_text("wrong", text); });
    // The digits are well formed whatever the key, so there is no damage to report; a wrong key
    // shows only in the resulting text.
    EXPECT_EQ(boxes, "");
    EXPECT_NE(text, "attack at dawn, bring the nodelist");
}

}  // namespace
